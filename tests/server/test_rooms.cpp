// Hotel rooms and their reservations through the real service: the room and booking checks,
// which stays may share a room, every step from every reservation state and what it does to the
// room, the maintenance and occupied rules, deletion, and desks booking or checking in at once.

#include "sales_fixture.h"

#include <array>
#include <functional>
#include <latch>
#include <thread>

using namespace brisklane::testing;

namespace {

// Each test builds its own desk. The members initialise in the order they are declared: api is
// built on server, and token comes from calls made through api, so reordering these lines would
// use a member before it exists.
struct Desk {
    TestServer server;
    Api api{server};
    std::string token = setUpAndSignIn(api);

    // A room with this name, as the room form sends it; gives its id.
    std::string room(const std::string& name) {
        // The check is EXPECT and not ASSERT because gtest's fatal assertions leave with a plain
        // return, which does not compile in a function that gives back a string. The same goes for
        // booked below.
        const auto created = api.post(
            "/api/rooms",
            {{"name", name}, {"type", nullptr}, {"ratePerNight", 100}, {"notes", nullptr}}, token);
        EXPECT_EQ(created.status, 201) << created.raw;
        return created.body["room"]["id"].get<std::string>();
    }

    // A booking body as the booking form sends it for "Not paid yet".
    static Json stay(const std::string& roomId, const std::string& checkIn,
                     const std::string& checkOut) {
        // Static, so a test can take a valid body and change one key before sending it, and a
        // request running on another thread can build one without touching the desk. The
        // transferBank key is left out here; tests that need it add it.
        return Json{{"roomId", roomId},         {"guestName", "Bola Guest"},
                    {"guestPhone", nullptr},    {"checkIn", checkIn},
                    {"checkOut", checkOut},     {"totalAmount", 0},
                    {"paymentMethod", nullptr}, {"notes", nullptr}};
    }

    Answer book(const std::string& roomId, const std::string& checkIn,
                const std::string& checkOut) {
        // The answer comes back unchecked, so callers can expect a 201 or a refusal. Use booked
        // where the booking is only preparation and has to succeed.
        return api.post("/api/reservations", stay(roomId, checkIn, checkOut), token);
    }

    // Books the nights and gives the reservation's id.
    std::string booked(const std::string& roomId, const std::string& checkIn,
                       const std::string& checkOut) {
        const auto answer = book(roomId, checkIn, checkOut);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["reservation"]["id"].get<std::string>();
    }

    // "check-in", "check-out" or "cancel".
    Answer step(const std::string& reservationId, const std::string& action) {
        // The action is the last part of the path, so it must be spelled as the route spells it.
        // No body goes with it, and the status is left to the caller because many tests want the
        // refusal.
        return api.send("POST", "/api/reservations/" + reservationId + "/" + action, token);
    }

    // Reads the room through the list request each time it is called, so a test compares what the
    // service now reports and not what an earlier answer said.
    Json roomNamed(const std::string& id) {
        // The array is copied into a local before the loop. Looping straight over a part of the
        // temporary answer would leave the loop reading an object that is already destroyed.
        const Json rooms = api.get("/api/rooms", token).body["rooms"];
        for (const auto& room : rooms)
            if (room["id"] == id)
                return room;
        // A null means the id is not in the list. The deletion test depends on this to tell a
        // removed room from a kept one.
        return nullptr;
    }

    // Works as roomNamed does: a fresh read of the list, and null when the id is not there. It is
    // how tests show that a refused step left the stored reservation alone.
    Json reservation(const std::string& id) {
        const Json reservations = api.get("/api/reservations", token).body["reservations"];
        for (const auto& r : reservations)
            if (r["id"] == id)
                return r;
        return nullptr;
    }

    int logged(const std::string& action) {
        // The action is placed in the SQL text as it stands, so pass a plain log name without
        // quote marks. The count runs over the whole log, so an expected number has to include
        // what the helpers caused earlier in the same test.
        return countOf(server, "SELECT COUNT(*) FROM activity_log WHERE action = '" + action + "'");
    }
};

} // namespace

TEST(Rooms, ARoomIsSavedAsTheFormSendsItAndListedWithItsBookings) {
    Desk desk;
    // The values show what the service does to its input: outer spaces are trimmed from the name
    // and type, notes of spaces alone become null, and the rate is rounded to two decimals,
    // 250.456 to 250.46.
    const auto created = desk.api.post("/api/rooms",
                                       {{"name", "  Room 101 "},
                                        {"type", " Deluxe "},
                                        {"ratePerNight", 250.456},
                                        {"notes", "   "}},
                                       desk.token);
    ASSERT_EQ(created.status, 201) << created.raw;
    const std::string id = created.body["room"]["id"];
    // The whole object is compared, so a field that is missing, added or renamed in the answer
    // fails the test as well as a wrong value does.
    const Json expected = {{"id", id},
                           {"name", "Room 101"},
                           {"type", "Deluxe"},
                           {"ratePerNight", 250.46},
                           {"status", "AVAILABLE"},
                           {"notes", nullptr},
                           {"timesBooked", 0},
                           {"activeReservation", nullptr}};
    EXPECT_EQ(created.body["room"], expected);
    // The inner braces make an array of one room. The list must give the same shape as the create
    // answer and hold nothing else.
    EXPECT_EQ(desk.api.get("/api/rooms", desk.token).body, Json({{"rooms", {expected}}}));

    // An update can clear the type back to null and set the rate to 0, so zero is a valid rate and
    // not a missing one.
    const auto updated = desk.api.put(
        "/api/rooms/" + id,
        {{"name", "Room 101A"}, {"type", nullptr}, {"ratePerNight", 0}, {"notes", "Sea view"}},
        desk.token);
    ASSERT_EQ(updated.status, 200) << updated.raw;
    EXPECT_EQ(desk.roomNamed(id)["name"], "Room 101A");
    EXPECT_EQ(desk.roomNamed(id)["type"], nullptr);
    EXPECT_EQ(desk.roomNamed(id)["ratePerNight"], 0.0);
    EXPECT_EQ(desk.roomNamed(id)["notes"], "Sea view");
    // Both counts are taken before the next rooms are added. Each call to room is a create of its
    // own, so further down ROOM_CREATE would no longer be 1.
    EXPECT_EQ(desk.logged("ROOM_CREATE"), 1);
    EXPECT_EQ(desk.logged("ROOM_UPDATE"), 1);

    // Rooms come by name regardless of case.
    desk.room("annex 1");
    desk.room("Garden 2");
    std::vector<std::string> names;
    const Json rooms = desk.api.get("/api/rooms", desk.token).body["rooms"];
    for (const auto& room : rooms)
        names.push_back(room["name"]);
    // The names are picked so that other orders fail: by character code "annex 1" would come last,
    // since capitals sort before small letters, and by creation "Room 101A" would come first.
    EXPECT_EQ(names, (std::vector<std::string>{"annex 1", "Garden 2", "Room 101A"}));
}

TEST(Rooms, AWrongRoomBodyIsRefusedWithASentenceAndChangesNothing) {
    Desk desk;
    const std::string id = desk.room("Room 101");
    // This room is there for the last case to collide with. The PUT goes to Room 101, so " room
    // 102 " is another room's name for both methods, once trimmed and compared without case.
    desk.room("Room 102");
    // The body is raw text and not Json, because some cases are broken JSON or hold a number that
    // a Json value could not carry.
    struct Case {
        std::string body;
        int status;
        std::string error;
    };
    // The large rates fail at different points. 1e309 does not fit a double, so the body is
    // refused as invalid JSON; 1e300 parses and is then refused by the rate check; 1000000000001
    // is one above a million million and is refused there too.
    const std::vector<Case> cases = {
        {R"({"name": "   ", "ratePerNight": 10})", 400, "Room name is required."},
        {R"({"ratePerNight": 10})", 400, "Room name is required."},
        {R"({"name": null})", 400, "Room name is required."},
        {R"({"name": 7})", 400, "\"name\" must be a text."},
        {R"({"name": "R", "ratePerNight": -1})", 400,
         "The rate per night (\"ratePerNight\") must be 0 or more."},
        {R"({"name": "R", "ratePerNight": "100"})", 400, "\"ratePerNight\" must be a number."},
        {R"({"name": "R", "ratePerNight": 1e300})", 400,
         "The rate per night (\"ratePerNight\") is too large."},
        {R"({"name": "R", "ratePerNight": 1000000000001})", 400,
         "The rate per night (\"ratePerNight\") is too large."},
        {R"({"name": "R", "ratePerNight": 1e309})", 400, "The request body is not valid JSON."},
        {R"({"name": "R", "type": 3})", 400, "\"type\" must be a text."},
        {R"({"name": "R", "ratePerNight": )", 400, "The request body is not valid JSON."},
        {R"(["R"])", 400, "The request body must be a JSON object."},
        {R"({"name": " room 102 "})", 409, "A room named \"room 102\" already exists."},
    };
    for (const auto& c : cases) {
        // Each body goes to both create and update, so the two must refuse with the same status
        // and sentence. With 13 cases that makes 26 requests.
        const std::vector<std::pair<std::string, std::string>> targets = {
            {"POST", "/api/rooms"}, {"PUT", "/api/rooms/" + id}};
        for (const auto& [method, path] : targets) {
            const auto answer = desk.api.send(method, path, desk.token, c.body);
            EXPECT_EQ(answer.status, c.status) << method << " " << c.body << ": " << answer.raw;
            EXPECT_EQ(answer.body, Json({{"error", c.error}})) << method << " " << c.body;
        }
    }
    // Two rooms is the number made at the top, so no refused create left a row. The next lines
    // show that no refused update reached the first room, and they must run before the rename
    // below, which is accepted.
    EXPECT_EQ(countOf(desk.server, "SELECT COUNT(*) FROM rooms"), 2);
    EXPECT_EQ(desk.roomNamed(id)["name"], "Room 101");
    EXPECT_EQ(desk.roomNamed(id)["ratePerNight"], 100.0);

    // A room keeps its own name under another case.
    EXPECT_EQ(desk.api.put("/api/rooms/" + id, {{"name", "ROOM 101"}}, desk.token).status, 200);
    // The body here is valid, so the 404 can come only from the id.
    const auto unknown = desk.api.put("/api/rooms/unknown-id", {{"name", "R"}}, desk.token);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, Json({{"error", "That room no longer exists."}}));
}

TEST(Reservations, ABookingIsKeptAsSentCountsOnItsRoomAndComesNewestFirst) {
    Desk desk;
    const std::string roomId = desk.room("Room 101");
    const auto first = desk.api.post("/api/reservations",
                                     {{"roomId", roomId},
                                      {"guestName", " Bola Guest "},
                                      {"guestPhone", " 0801 "},
                                      {"checkIn", "2026-03-10"},
                                      {"checkOut", "2026-03-12"},
                                      {"totalAmount", 500.456},
                                      {"paymentMethod", "TRANSFER"},
                                      {"transferBank", " Access Bank "},
                                      {"notes", "Late arrival"}},
                                     desk.token);
    ASSERT_EQ(first.status, 201) << first.raw;
    const Json reservation = first.body["reservation"];
    const std::string id = reservation["id"];
    // createdAt is copied from the answer because the test cannot know the time in advance. The
    // other values are fixed, with the id and room id taken from what the service gave out.
    Json expected = {{"id", id},
                     {"roomId", roomId},
                     {"room", {{"id", roomId}, {"name", "Room 101"}}},
                     {"guestName", "Bola Guest"},
                     {"guestPhone", "0801"},
                     {"checkIn", "2026-03-10"},
                     {"checkOut", "2026-03-12"},
                     {"totalAmount", 500.46},
                     {"paymentMethod", "TRANSFER"},
                     {"transferBank", "Access Bank"},
                     {"notes", "Late arrival"},
                     {"status", "BOOKED"},
                     {"createdByName", "Ada Owner"},
                     {"createdAt", reservation["createdAt"]}};
    EXPECT_EQ(reservation, expected);

    // A bank goes with a transfer only; a total may be 0 and the payment still to come.
    Json cash = Desk::stay(roomId, "2026-03-12", "2026-03-13");
    // This stay starts on the 12th, the day the first guest leaves, and the next one starts on the
    // 13th. The three stays touch without sharing a night, so the room accepts them all.
    cash["paymentMethod"] = "CASH";
    cash["transferBank"] = "Access Bank";
    const auto second = desk.api.post("/api/reservations", cash, desk.token);
    ASSERT_EQ(second.status, 201) << second.raw;
    // A bank sent with a cash payment is dropped and not refused: the booking is saved with null
    // in its place.
    EXPECT_EQ(second.body["reservation"]["transferBank"], nullptr);
    const std::string unpaid = desk.booked(roomId, "2026-03-13", "2026-03-14");
    EXPECT_EQ(desk.reservation(unpaid)["paymentMethod"], nullptr);
    EXPECT_EQ(desk.reservation(unpaid)["totalAmount"], 0.0);

    const auto list = desk.api.get("/api/reservations", desk.token).body["reservations"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["id"], unpaid);
    // The oldest booking is last, and it is compared whole with the object from its create answer.
    // So the list must give the same fields and the same createdAt, and the later bookings must
    // not have altered it.
    EXPECT_EQ(list[2], expected);
    EXPECT_EQ(desk.roomNamed(roomId)["timesBooked"], 3);
    // A booking raises the room's count but does not occupy the room. The status changes at
    // check-in.
    EXPECT_EQ(desk.roomNamed(roomId)["status"], "AVAILABLE");
    EXPECT_EQ(desk.logged("RESERVATION_CREATE"), 3);
}

TEST(Reservations, AWrongBookingIsRefusedWithASentenceAndWritesNothing) {
    Desk desk;
    const std::string roomId = desk.room("Room 101");
    const std::string closed = desk.room("Room 102");
    // Puts the second room under maintenance for the last case. This is an ASSERT because that
    // case would mean nothing if the room were still open.
    ASSERT_EQ(
        desk.api.post("/api/rooms/" + closed + "/status", {{"status", "MAINTENANCE"}}, desk.token)
            .status,
        200);
    // Starts from a valid booking and replaces one key, so a refusal can come only from that key.
    // The date cases rely on the base stay of the 10th to the 12th: a check-out of the 10th gives
    // no night at all, and the 9th lies before the arrival.
    const auto with = [&](const std::string& key, const Json& value) {
        Json body = Desk::stay(roomId, "2026-03-10", "2026-03-12");
        body[key] = value;
        return body;
    };
    const std::string datesRequired = "Check-in and check-out dates are required.";
    const std::string checkInDate =
        "The check-in date must be a real date written YYYY-MM-DD, such as 2026-03-05.";
    const std::string checkOutDate =
        "The check-out date must be a real date written YYYY-MM-DD, such as 2026-03-05.";
    const std::string method = "The payment method (\"paymentMethod\") must be CASH, CARD, "
                               "TRANSFER, SPLIT or null when not paid yet.";
    struct Case {
        Json body;
        int status;
        std::string error;
    };
    // Dates are checked for form and for existence: 2026-3-10 lacks a zero, while 2026-02-30 is
    // well formed but no such day exists. A blank date counts as missing and gets the sentence
    // about required dates. The bank's type is checked even though this booking has no payment
    // method and would not use a bank.
    const std::vector<Case> cases = {
        {with("roomId", ""), 400, "Pick a room."},
        {with("roomId", nullptr), 400, "Pick a room."},
        {with("guestName", "  "), 400, "Guest name is required."},
        {with("guestName", nullptr), 400, "Guest name is required."},
        {with("checkIn", ""), 400, datesRequired},
        {with("checkOut", " "), 400, datesRequired},
        {with("checkIn", "2026-02-30"), 400, checkInDate},
        {with("checkIn", "2026-3-10"), 400, checkInDate},
        {with("checkIn", "10/03/2026"), 400, checkInDate},
        {with("checkIn", "2026-03-10T12:00:00"), 400, checkInDate},
        {with("checkOut", "2026-13-01"), 400, checkOutDate},
        {with("checkOut", "2026-03-10"), 400,
         "The check-out date must be after the check-in date."},
        {with("checkOut", "2026-03-09"), 400,
         "The check-out date must be after the check-in date."},
        {with("totalAmount", -1), 400, "The total amount (\"totalAmount\") must be 0 or more."},
        {with("totalAmount", 1e308), 400, "The total amount (\"totalAmount\") is too large."},
        {with("totalAmount", 1e12 + 1), 400, "The total amount (\"totalAmount\") is too large."},
        {with("totalAmount", "500"), 400, "\"totalAmount\" must be a number."},
        {with("paymentMethod", "CHEQUE"), 400, method},
        {with("paymentMethod", "cash"), 400, method},
        {with("transferBank", 5), 400, "\"transferBank\" must be a text."},
        {with("guestPhone", 801), 400, "\"guestPhone\" must be a text."},
        {with("roomId", "unknown-id"), 404, "That room no longer exists."},
        {with("roomId", closed), 409,
         "This room is under maintenance — mark it available before booking it."},
    };
    for (const auto& c : cases) {
        const auto answer = desk.api.post("/api/reservations", c.body, desk.token);
        EXPECT_EQ(answer.status, c.status) << c.body.dump() << ": " << answer.raw;
        EXPECT_EQ(answer.body, Json({{"error", c.error}})) << c.body.dump();
    }
    // Goes through send with raw text, since a Json value cannot hold a body that is cut off.
    EXPECT_EQ(desk.api.send("POST", "/api/reservations", desk.token, "{\"roomId\": ").status, 400);
    EXPECT_EQ(countOf(desk.server, "SELECT COUNT(*) FROM reservations"), 0);
    // The sum covers both rooms, so it would show a count that was raised before the booking was
    // refused.
    EXPECT_EQ(countOf(desk.server, "SELECT SUM(times_booked) FROM rooms"), 0);
    EXPECT_EQ(desk.logged("RESERVATION_CREATE"), 0);
}

// Every stay below is tried against a booking of the nights of the 10th, 11th and 12th.
TEST(Reservations, AStayMayShareNoNightWithABookedOrCheckedInOne) {
    Desk desk;
    struct Case {
        std::string checkIn, checkOut;
        bool allowed;
    };
    // The check-out day is not a night of the stay, so two stays clash when each begins before the
    // other ends. The 9th to the 11th clashes with the 10th to the 13th because both hold the
    // night of the 10th; the 8th to the 10th does not, as its last night is the 9th.
    const std::vector<Case> cases = {
        {"2026-03-08", "2026-03-10", true}, // leaves the day the other arrives
        {"2026-03-13", "2026-03-15", true}, // arrives the day the other leaves
        {"2026-03-01", "2026-03-05", true},  {"2026-03-09", "2026-03-11", false},
        {"2026-03-12", "2026-03-14", false}, {"2026-03-11", "2026-03-12", false},
        {"2026-03-10", "2026-03-13", false}, {"2026-03-01", "2026-03-31", false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // Each case has a room of its own. In a shared room, a stay allowed by one case would
        // block the nights of the next.
        const std::string roomId = desk.room("Room " + std::to_string(i));
        desk.booked(roomId, "2026-03-10", "2026-03-13");
        const auto answer = desk.book(roomId, c.checkIn, c.checkOut);
        const std::string label = c.checkIn + " → " + c.checkOut;
        if (c.allowed) {
            EXPECT_EQ(answer.status, 201) << label << ": " << answer.raw;
        } else {
            EXPECT_EQ(answer.status, 409) << label << ": " << answer.raw;
            EXPECT_EQ(answer.body,
                      Json({{"error", "This room is already booked for those dates."}}))
                << label;
        }
        // The count includes the booking made first, so it is 2 when the tried stay was accepted
        // and 1 when it was refused. A refused booking must not add to it.
        EXPECT_EQ(desk.roomNamed(roomId)["timesBooked"], c.allowed ? 2 : 1) << label;
    }

    // Another room is free those nights; a checked-in stay holds them, a finished or cancelled
    // one does not.
    const std::string other = desk.room("Other");
    EXPECT_EQ(desk.book(other, "2026-03-10", "2026-03-13").status, 201);
    const std::string held = desk.room("Held");
    ASSERT_EQ(desk.step(desk.booked(held, "2026-03-10", "2026-03-13"), "check-in").status, 200);
    EXPECT_EQ(desk.book(held, "2026-03-11", "2026-03-12").status, 409);
    const std::string freed = desk.room("Freed");
    const std::string stayed = desk.booked(freed, "2026-03-10", "2026-03-13");
    ASSERT_EQ(desk.step(stayed, "check-in").status, 200);
    ASSERT_EQ(desk.step(stayed, "check-out").status, 200);
    // Booking these nights again already shows that the checked-out stay released them, since
    // booked expects a 201. Cancelling this second booking then leaves one finished and one
    // cancelled stay on the nights that the last line books.
    ASSERT_EQ(desk.step(desk.booked(freed, "2026-03-10", "2026-03-13"), "cancel").status, 200);
    EXPECT_EQ(desk.book(freed, "2026-03-10", "2026-03-13").status, 201);
}

TEST(Reservations, EachStepFromEachStateAndWhatItLeavesTheRoom) {
    Desk desk;
    // The expected status and roomStatus are checked whether or not the step is allowed. The
    // refusal is compared only when it is not, so allowed cases leave it empty.
    struct Case {
        std::vector<std::string> before; // steps that bring the reservation to its state
        std::string action;
        bool allowed;
        std::string status, roomStatus; // afterwards
        std::string refusal;
    };
    // Each list is the path from a new booking to a state. The one for booked is empty because a
    // reservation starts there.
    const std::vector<std::string> booked, checkedIn{"check-in"},
        checkedOut{"check-in", "check-out"}, cancelled{"cancel"};
    const std::string notIn = "Only a booked reservation can be checked in; this booking is ";
    const std::string notOut = "Only a checked-in guest can be checked out; this booking is ";
    const std::string notCancel = "Only a booked reservation can be cancelled; this booking is ";
    // Four states and three actions give twelve cases, of which four are allowed: check-in and
    // cancel from booked, check-out from checked in, and no step at all from checked out or
    // cancelled except a refusal.
    const std::vector<Case> cases = {
        {booked, "check-in", true, "CHECKED_IN", "OCCUPIED", ""},
        {booked, "check-out", false, "BOOKED", "AVAILABLE", notOut + "not checked in yet."},
        {booked, "cancel", true, "CANCELLED", "AVAILABLE", ""},
        {checkedIn, "check-in", false, "CHECKED_IN", "OCCUPIED", notIn + "already checked in."},
        {checkedIn, "check-out", true, "CHECKED_OUT", "AVAILABLE", ""},
        {checkedIn, "cancel", false, "CHECKED_IN", "OCCUPIED", notCancel + "already checked in."},
        {checkedOut, "check-in", false, "CHECKED_OUT", "AVAILABLE", notIn + "already checked out."},
        {checkedOut, "check-out", false, "CHECKED_OUT", "AVAILABLE",
         notOut + "already checked out."},
        {checkedOut, "cancel", false, "CHECKED_OUT", "AVAILABLE",
         notCancel + "already checked out."},
        {cancelled, "check-in", false, "CANCELLED", "AVAILABLE", notIn + "cancelled."},
        {cancelled, "check-out", false, "CANCELLED", "AVAILABLE", notOut + "cancelled."},
        {cancelled, "cancel", false, "CANCELLED", "AVAILABLE", notCancel + "cancelled."},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const std::string roomId = desk.room("Room " + std::to_string(i));
        const std::string id = desk.booked(roomId, "2026-03-10", "2026-03-12");
        // These steps must succeed, because otherwise the case would be tried from the wrong
        // state.
        for (const auto& step : c.before)
            ASSERT_EQ(desk.step(id, step).status, 200) << i << " " << step;
        const auto answer = desk.step(id, c.action);
        if (c.allowed) {
            EXPECT_EQ(answer.status, 200) << i << ": " << answer.raw;
            EXPECT_EQ(answer.body["reservation"]["status"], c.status) << i;
        } else {
            EXPECT_EQ(answer.status, 409) << i << ": " << answer.raw;
            EXPECT_EQ(answer.body, Json({{"error", c.refusal}})) << i;
        }
        // The reservation is read again and not taken from the answer, so a refused step is shown
        // to have left the stored status as it was.
        EXPECT_EQ(desk.reservation(id)["status"], c.status) << i;
        const Json room = desk.roomNamed(roomId);
        EXPECT_EQ(room["status"], c.roomStatus) << i;
        // The checked-in guest's reservation rides on the room; the count stays at the booking.
        if (c.roomStatus == "OCCUPIED")
            EXPECT_EQ(room["activeReservation"], desk.reservation(id)) << i;
        else
            EXPECT_EQ(room["activeReservation"], nullptr) << i;
        // Each room was booked once, and no step changes that: neither a cancellation nor a
        // check-out takes the count down.
        EXPECT_EQ(room["timesBooked"], 1) << i;
    }
    // The totals include the preparing steps. Check-in: three cases start checked in, three
    // checked out, and one checks in itself, so 7. Check-out: three start checked out and one does
    // it, so 4. Cancel adds up to 4 the same way. A refused step that was logged would push a
    // total higher.
    EXPECT_EQ(desk.logged("RESERVATION_CHECK_IN"), 7);
    EXPECT_EQ(desk.logged("RESERVATION_CHECK_OUT"), 4);
    EXPECT_EQ(desk.logged("RESERVATION_CANCEL"), 4);

    for (const std::string action : {"check-in", "check-out", "cancel"}) {
        const auto unknown = desk.step("unknown-id", action);
        EXPECT_EQ(unknown.status, 404) << action;
        EXPECT_EQ(unknown.body, Json({{"error", "That booking no longer exists."}})) << action;
    }
}

TEST(Reservations, AGuestChecksInOnlyToAnEmptyRoomInService) {
    Desk desk;
    const std::string roomId = desk.room("Room 101");
    const std::string first = desk.booked(roomId, "2026-03-10", "2026-03-12");
    // The second stay begins the day the first ends, so both bookings are accepted and the clash
    // can come only at check-in.
    const std::string second = desk.booked(roomId, "2026-03-12", "2026-03-14");

    ASSERT_EQ(desk.step(first, "check-in").status, 200);
    const auto busy = desk.step(second, "check-in");
    EXPECT_EQ(busy.status, 409);
    EXPECT_EQ(busy.body,
              Json({{"error",
                     "Another guest is still checked in to this room — check them out first."}}));
    // The refusal must leave both sides alone: the second guest is still booked, and the room
    // still carries the first guest's reservation.
    EXPECT_EQ(desk.reservation(second)["status"], "BOOKED");
    EXPECT_EQ(desk.roomNamed(roomId)["activeReservation"]["id"], first);

    // The first guest has to leave before the next call, since a room with a checked-in guest
    // cannot be put under maintenance.
    ASSERT_EQ(desk.step(first, "check-out").status, 200);
    ASSERT_EQ(
        desk.api.post("/api/rooms/" + roomId + "/status", {{"status", "MAINTENANCE"}}, desk.token)
            .status,
        200);
    const auto closed = desk.step(second, "check-in");
    EXPECT_EQ(closed.status, 409);
    EXPECT_EQ(closed.body, Json({{"error", "This room is under maintenance — mark it available "
                                           "before checking a guest in."}}));
    EXPECT_EQ(desk.reservation(second)["status"], "BOOKED");
    EXPECT_EQ(desk.roomNamed(roomId)["status"], "MAINTENANCE");
}

TEST(Rooms, OnlyAnUnoccupiedRoomGoesInAndOutOfMaintenance) {
    Desk desk;
    const std::string roomId = desk.room("Room 101");
    const auto setStatus = [&](const Json& body) {
        return desk.api.post("/api/rooms/" + roomId + "/status", body, desk.token);
    };
    const auto maintenance = setStatus({{"status", "MAINTENANCE"}});
    ASSERT_EQ(maintenance.status, 200) << maintenance.raw;
    EXPECT_EQ(maintenance.body["room"]["status"], "MAINTENANCE");
    // This refused booking leaves nothing behind, so the same nights are free when they are booked
    // again further down.
    EXPECT_EQ(desk.book(roomId, "2026-03-10", "2026-03-12").status, 409);
    ASSERT_EQ(setStatus({{"status", "AVAILABLE"}}).status, 200);
    // Setting the status it has changes nothing and logs nothing.
    ASSERT_EQ(setStatus({{"status", "AVAILABLE"}}).status, 200);
    // Three calls succeeded but only two changed the status, into maintenance and back out of it.
    EXPECT_EQ(desk.logged("ROOM_STATUS"), 2);

    // OCCUPIED is a real room status but cannot be set by this request; a room gets it through a
    // check-in. The comparison is by exact case, and a missing or null status gets the same
    // sentence as an unknown one.
    for (const std::string body : {R"({"status": "OCCUPIED"})", R"({"status": "maintenance"})",
                                   R"({})", R"({"status": null})"}) {
        const auto answer =
            desk.api.send("POST", "/api/rooms/" + roomId + "/status", desk.token, body);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_EQ(answer.body,
                  Json({{"error", "A room's status can be set to AVAILABLE or MAINTENANCE."}}))
            << body;
    }
    EXPECT_EQ(setStatus({{"status", 1}}).status, 400);

    ASSERT_EQ(desk.step(desk.booked(roomId, "2026-03-10", "2026-03-12"), "check-in").status, 200);
    const auto occupied = setStatus({{"status", "MAINTENANCE"}});
    EXPECT_EQ(occupied.status, 409);
    EXPECT_EQ(occupied.body, Json({{"error", "A guest is checked in to this room — check them out "
                                             "before marking it as maintenance."}}));
    // Making the room available by hand would leave a checked-in guest in a room shown as free, so
    // the only way out of OCCUPIED is the guest's check-out. The sentence differs from the one for
    // maintenance.
    const auto byHand = setStatus({{"status", "AVAILABLE"}});
    EXPECT_EQ(byHand.status, 409);
    EXPECT_EQ(byHand.body, Json({{"error", "A guest is checked in to this room — check them out "
                                           "to make it available."}}));
    EXPECT_EQ(desk.roomNamed(roomId)["status"], "OCCUPIED");
    // Still 2: the refused calls are not logged, and the check-in that made the room occupied does
    // not count as a ROOM_STATUS entry.
    EXPECT_EQ(desk.logged("ROOM_STATUS"), 2);

    const auto unknown =
        desk.api.post("/api/rooms/unknown-id/status", {{"status", "AVAILABLE"}}, desk.token);
    EXPECT_EQ(unknown.status, 404);
}

TEST(Rooms, ARoomWithAnyBookingHistoryIsNotDeleted) {
    Desk desk;
    const std::string empty = desk.room("Room 101");
    const std::string used = desk.room("Room 102");
    // Even a cancelled booking counts as history, so this room has to be kept although no guest
    // ever stayed in it.
    ASSERT_EQ(desk.step(desk.booked(used, "2026-03-10", "2026-03-12"), "cancel").status, 200);

    const auto refused = desk.api.del("/api/rooms/" + used, desk.token);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body,
              Json({{"error", "This room has booking history — mark it as maintenance instead."}}));
    EXPECT_FALSE(desk.roomNamed(used).is_null());

    EXPECT_EQ(desk.api.del("/api/rooms/" + empty, desk.token).status, 200);
    EXPECT_TRUE(desk.roomNamed(empty).is_null());
    // One entry, for the empty room; the refused deletion is not logged. Deleting the same room a
    // second time then gives a 404 and not another success.
    EXPECT_EQ(desk.logged("ROOM_DELETE"), 1);
    const auto gone = desk.api.del("/api/rooms/" + empty, desk.token);
    EXPECT_EQ(gone.status, 404);
    EXPECT_EQ(gone.body, Json({{"error", "That room no longer exists."}}));
}

// Two desks, each on its own connection and account, released together for each round.
class TwoDesks {
public:
    // The desk is kept by reference, so it must outlive this object; the tests declare it first.
    // The second account is added once here, so build one TwoDesks for a whole test and not one in
    // each round.
    explicit TwoDesks(Desk& desk)
        : m_desk(desk)
        , m_tokens{desk.token, addAccount(desk.server, "FRONT_DESK", "desk@shop.test")} {}

    // Sends both requests at once; gives their answers.
    std::array<Answer, 2>
    atOnce(const std::array<std::function<Answer(Api&, const std::string&)>, 2>& requests) {
        // Each thread writes only its own slot, so no lock is needed, and the array is read only
        // after both threads are joined.
        std::array<Answer, 2> answers;
        // A latch can be used once, so each call makes its own. The count must equal the number of
        // threads: with a higher one they would wait for ever.
        std::latch ready(2);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                // The client is made before the wait, so the time this takes does not hold one
                // request back behind the other.
                Api api(m_desk.server);
                ready.arrive_and_wait();
                answers[i] = requests[i](api, m_tokens[i]);
            });
        // Both threads use locals of this function by reference, so they must finish before it
        // returns.
        for (auto& thread : threads)
            thread.join();
        return answers;
    }

private:
    Desk& m_desk;
    std::array<std::string, 2> m_tokens;
};

// A race depends on timing, and a single round might run the two requests one after the other.
// Repeating gives them more chances to overlap.
constexpr int kRounds = 30;

TEST(Reservations, TwoDesksBookingSharedNightsAtOnceNeverBothWin) {
    Desk desk;
    TwoDesks desks(desk);
    for (int round = 0; round < kRounds; ++round) {
        const std::string roomId = desk.room("Room " + std::to_string(round));
        // The outer lambda takes the dates, and the request it returns copies them together with
        // the room id. The request therefore does not depend on the parameters of the call that
        // made it, which has returned by the time the threads run.
        const auto booking = [&](const std::string& checkIn, const std::string& checkOut) {
            return [=](Api& api, const std::string& token) {
                return api.post("/api/reservations", Desk::stay(roomId, checkIn, checkOut), token);
            };
        };
        // The stays share only the night of the 11th, so either one could be saved alone but not
        // both.
        const auto answers = desks.atOnce(
            {booking("2026-03-10", "2026-03-12"), booking("2026-03-11", "2026-03-13")});
        // The loser must get the 409 with the sentence about the dates. A server error or another
        // refusal raises neither count, so the round fails.
        int won = 0, refused = 0;
        for (const auto& answer : answers) {
            won += answer.status == 201 ? 1 : 0;
            refused += answer.status == 409 && answer.body["error"] ==
                                                   "This room is already booked for those dates."
                           ? 1
                           : 0;
        }
        ASSERT_EQ(won, 1) << "round " << round << ": " << answers[0].raw << " / " << answers[1].raw;
        ASSERT_EQ(refused, 1) << "round " << round;
        ASSERT_EQ(desk.roomNamed(roomId)["timesBooked"], 1) << "round " << round;
    }
    // One reservation for each round, so no losing request left a row behind its refusal.
    EXPECT_EQ(countOf(desk.server, "SELECT COUNT(*) FROM reservations"), kRounds);
}

TEST(Reservations, TwoDesksCheckingTwoGuestsIntoOneRoomAtOnceNeverBothWin) {
    Desk desk;
    TwoDesks desks(desk);
    for (int round = 0; round < kRounds; ++round) {
        const std::string roomId = desk.room("Room " + std::to_string(round));
        // The stays meet on the 12th without sharing a night, so both can be booked. Only the
        // check-in, where a room holds one guest at a time, sets them against each other.
        const std::array<std::string, 2> guests = {desk.booked(roomId, "2026-03-10", "2026-03-12"),
                                                   desk.booked(roomId, "2026-03-12", "2026-03-14")};
        const auto checkIn = [&](const std::string& id) {
            return [=](Api& api, const std::string& token) {
                return api.send("POST", "/api/reservations/" + id + "/check-in", token);
            };
        };
        const auto answers = desks.atOnce({checkIn(guests[0]), checkIn(guests[1])});
        const int won = (answers[0].status == 200 ? 1 : 0) + (answers[1].status == 200 ? 1 : 0);
        ASSERT_EQ(won, 1) << "round " << round << ": " << answers[0].raw << " / " << answers[1].raw;
        // Exactly one request has succeeded by this point, so the other index, 1 - winner, is the
        // loser: with winner 1, that is guest 0.
        const std::size_t winner = answers[0].status == 200 ? 0 : 1;
        ASSERT_EQ(answers[1 - winner].status, 409) << answers[1 - winner].raw;
        const Json room = desk.roomNamed(roomId);
        ASSERT_EQ(room["status"], "OCCUPIED");
        // The room must carry the guest whose request succeeded, and the loser must still be
        // booked. A mismatch would mean that the answers and the stored state disagree about who
        // is in the room.
        ASSERT_EQ(room["activeReservation"]["id"], guests[winner]);
        ASSERT_EQ(desk.reservation(guests[1 - winner])["status"], "BOOKED");
    }
}
