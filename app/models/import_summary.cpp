/*
 * Reads the service's answer about a catalogue file, with its nested problems, and words one
 * problem for display. Counts that are not sent fall back to 0, so an answer holding nothing but a
 * refusal still reads.
 */
#include "models/import_summary.h"

#include "models/record_list.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

ImportProblem ImportProblem::fromJson(const Json& json) {
    requireObject(json);
    return ImportProblem{
        .line = wholeOr(json, "line", 0),
        .column = shownTextOrNone(json, "column"),
        .error = textOr(json, "error", QString()),
    };
}

ImportSummary ImportSummary::fromJson(const Json& json) {
    requireObject(json);
    // Two keys differ by one letter: "errors" holds the list of problems, "error" the sentence
    // that becomes the refusal.
    return ImportSummary{
        .rows = wholeOr(json, "rows", 0),
        .create = wholeOr(json, "create", 0),
        .update = wholeOr(json, "update", 0),
        .skip = wholeOr(json, "skip", 0),
        .errors = recordsFromOrEmpty<ImportProblem>(json, "errors"),
        .refusal = shownTextOrNone(json, "error"),
    };
}

QString importProblemText(const ImportProblem& problem) {
    QString place = QStringLiteral("Line ") + QString::number(problem.line);
    if (problem.column)
        place += QStringLiteral(", ") + *problem.column;
    return place + QStringLiteral(": ") + problem.error;
}

} // namespace brisklane
