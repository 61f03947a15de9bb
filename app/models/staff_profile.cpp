/*
 * Reads a staff member's HR record, in which each member may be none; a salary left out stays
 * distinct from one of 0.
 */
#include "models/staff_profile.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

StaffProfile StaffProfile::fromJson(const Json& json) {
    // Null is a valid answer here and must be caught before requireObject; the empty braces leave
    // each field none.
    if (json.is_null())
        return {};
    requireObject(json);
    return StaffProfile{
        .phone = textOrNone(json, "phone"),
        .address = textOrNone(json, "address"),
        .employmentDate = textOrNone(json, "employmentDate"),
        .salary = realOrNone(json, "salary"),
        .salaryFrequency = textOrNone(json, "salaryFrequency"),
        .guarantorName = textOrNone(json, "guarantorName"),
        .guarantorPhone = textOrNone(json, "guarantorPhone"),
        .guarantorAddress = textOrNone(json, "guarantorAddress"),
        .guarantorRelationship = textOrNone(json, "guarantorRelationship"),
    };
}

} // namespace brisklane
