/*
 * Qt Test suite for the rooms screen, covering its room cards, booking history rows, two forms and
 * the workflows that join them. The table-driven tests build one widget or form straight from a
 * value and compare its visible text or its JSON. The workflow tests open a Window on the state of
 * a SellFixture, click and type as a user would, then read labels, session state or the service's
 * own answers. Widgets are found by object name, so a renamed widget breaks these tests. Requests
 * finish asynchronously, so their effects are polled with QTRY_ macros, while plain checks cover
 * what must already hold at that point.
 */
#include "api/api_exception.h"
#include "components/app_badge.h"
#include "components/error_banner.h"
#include "models/booking_form.h"
#include "models/reservation.h"
#include "models/room.h"
#include "models/room_form.h"
#include "screens/rooms/booking_form_card.h"
#include "screens/rooms/booking_history.h"
#include "screens/rooms/booking_row.h"
#include "screens/rooms/bookings_tab_page.h"
#include "screens/rooms/room_card.h"
#include "screens/rooms/room_form_card.h"
#include "screens/rooms/room_grid.h"
#include "screens/rooms/rooms_screen.h"
#include "screens/rooms/rooms_tab_page.h"
#include "sell_fixture.h"
#include "shown_screen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The data tables use these types as columns, and addColumn and QFETCH work through Qt's metatype
// system. The macros have to stand outside any namespace.
Q_DECLARE_METATYPE(brisklane::BadgeTone)
Q_DECLARE_METATYPE(brisklane::RoomForm)
Q_DECLARE_METATYPE(brisklane::BookingForm)
Q_DECLARE_METATYPE(std::optional<QString>)

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<RoomsScreen>;

// Expected on the booking form and on the room form alike, since both show the same error.
const QString bookedAlready = QStringLiteral("This room is already booked for those dates.");
// Expected as the screen's transient message after a confirmed delete is refused, not in a form's
// banner.
const QString hasHistory =
    QStringLiteral("This room has booking history — mark it as maintenance instead.");

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Texts come in the order of the child objects, and hidden buttons are included. The expected
// strings such as "Edit, Delete" therefore depend on that order as well as on which buttons exist.
QStringList buttonTexts(const QWidget* parent) {
    QStringList texts;
    for (const QPushButton* button : parent->findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

/// What a room card shows, top to bottom, one part per line; absent parts are left out.
QStringList cardLines(const RoomCard* card) {
    QStringList lines{labelText(card, "roomName") + " [" + labelText(card, "roomStatus") + "]"};
    // Testing for the label itself keeps a part that was never created apart from one that exists
    // with empty text, which would add an empty line.
    for (const char* name : {"roomType", "roomRate", "timesBooked", "roomGuest", "roomNotes"})
        if (card->findChild<QLabel*>(name))
            lines << labelText(card, name);
    // Added even when the card has no buttons, so the last line is the button line; a later test
    // relies on this by calling last().
    lines << buttonTexts(card).join(", ");
    return lines;
}

/// What a history row shows: "first line | second line | total | status | buttons".
QString rowLine(const BookingRow* row) {
    // The five parts are joined whether or not they are empty, so a row without buttons ends in "
    // | ". Expected strings must keep that trailing separator.
    return QStringList{labelText(row, "bookingGuest"), labelText(row, "bookingDates"),
                       labelText(row, "bookingTotal"), labelText(row, "bookingStatus"),
                       buttonTexts(row).join(", ")}
        .join(" | ");
}

// A sample with type "Deluxe", rate 250 and three bookings, but no notes and no active
// reservation. The values are positional, so reordering the fields of Room changes what they mean
// here.
Room room(const QString& status) {
    return Room{"r1", "101", QString("Deluxe"), 250, status, std::nullopt, 3, std::nullopt};
}

// A three-night sample without a phone and with a total of 45000. It is positional too; tests
// overwrite single fields where they need something else.
Reservation reservation(const QString& status) {
    return Reservation{"v1",         "101",        "Ada Obi", std::nullopt,
                       "2026-03-01", "2026-03-04", status,    45000};
}

// Searches the grid on each call, so a QTRY_ check that repeats the call sees the cards of that
// moment. The result is null while no card has the name, and labelText and cardLines can't take
// null, so tests wait for the card first.
RoomCard* cardNamed(const Window& w, const QString& name) {
    for (RoomCard* card : w.screen->roomsTab()->grid()->cards())
        if (labelText(card, "roomName") == name)
            return card;
    return nullptr;
}

// The guest must be followed by the " · " that separates it from the room: "Ada" does not match
// "Ada Obi · 101", but "Ada Obi" does. Gives the first match, or null.
BookingRow* rowOf(const Window& w, const QString& guest) {
    for (BookingRow* row : w.screen->bookingsTab()->history()->rows())
        if (labelText(row, "bookingGuest").startsWith(guest + " · "))
            return row;
    return nullptr;
}

// Accepts a null parent, so the result of cardNamed or rowOf can be passed in directly; a missing
// card or row then fails the check below, with the button's name as the message.
void clickIn(const QWidget* parent, const char* button) {
    auto* found = parent ? parent->findChild<QPushButton*>(button) : nullptr;
    // On failure the macro returns from this helper, not from the test that called it, so the
    // test's next lines still run.
    QVERIFY2(found, button);
    Window::click(found);
}

// The form must be open, because formCard() is dereferenced unchecked. The result is null if no
// child has both this name and the type W.
template <typename W> W* roomFormPart(const Window& w, const char* name) {
    return w.screen->roomsTab()->formCard()->findChild<W*>(name);
}

// Looks the form card up again on each call, which matters because the card goes away after a save
// and "New booking" replaces the form.
template <typename W> W* bookingFormPart(const Window& w, const char* name) {
    return w.screen->bookingsTab()->formCard()->findChild<W*>(name);
}

/// Chooses the item with this text, as a click in the open list does.
void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    // findText gives -1 for an unknown text, and setting that index would silently clear the
    // selection instead of failing.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user.
    // Without this line, code listening for that signal would not notice the choice.
    emit combo->activated(index);
}

/// Fills the open booking form; the room is left as it is.
void fillBooking(const Window& w, const QString& guest, const QString& checkIn,
                 const QString& checkOut, const QString& total) {
    // Phone, payment and notes are left alone too, so a test that needs them sets them separately.
    // An empty total is allowed and is booked as 0.
    w.type(bookingFormPart<QLineEdit>(w, "guestNameInput"), guest);
    w.type(bookingFormPart<QLineEdit>(w, "checkInInput"), checkIn);
    w.type(bookingFormPart<QLineEdit>(w, "checkOutInput"), checkOut);
    w.type(bookingFormPart<QLineEdit>(w, "totalAmountInput"), total);
}

/// Gives the new room's id.
QString addRoom(SellFixture& f, const char* name) {
    // The type and notes are sent as null, so rooms made here show neither on their cards.
    const Json body{{"name", name}, {"type", nullptr}, {"ratePerNight", 20000}, {"notes", nullptr}};
    awaitTask(f.state.api()->createRoom(body));
    // The id is taken from the room list by name, so names must be unique within a fixture. The
    // answer is kept in a variable because looping over at() of a temporary would leave a dangling
    // reference.
    const Json answer = awaitTask(f.state.api()->listRooms());
    for (const Json& room : answer.at("rooms"))
        if (room.at("name") == name)
            return QString::fromStdString(room.at("id").get<std::string>());
    // An empty id means the service does not list the room.
    return {};
}

// Creates an unpaid booking directly at the service, bypassing the form. A refusal is thrown as
// ApiException and not caught here, so a plain call to this helper also checks that the dates were
// free.
void book(SellFixture& f, const QString& roomId, const char* guest, const char* checkIn,
          const char* checkOut) {
    const Json body{{"roomId", roomId.toStdString()}, {"guestName", guest},
                    {"guestPhone", nullptr},          {"checkIn", checkIn},
                    {"checkOut", checkOut},           {"totalAmount", 0},
                    {"paymentMethod", nullptr},       {"notes", nullptr}};
    awaitTask(f.state.api()->createReservation(body));
}

/// The sentence the service refuses the request with.
QString refusal(QCoro::Task<Json> request) {
    // Runs the request to its end. If the service accepts it, the change has really been made and
    // "<accepted>" is returned, which makes the comparison with the shown message fail.
    try {
        awaitTask(std::move(request));
    } catch (const ApiException& error) {
        return error.message();
    }
    return QStringLiteral("<accepted>");
}

/// The service's stored reservation of the guest, as it lists it.
Json storedBooking(SellFixture& f, const char* guest) {
    // Asks the service rather than the screen, so a test can check what was saved and not just
    // what is displayed. Without a match the result is an empty object: value() then gives its
    // default, while at() throws.
    const Json answer = awaitTask(f.state.api()->listReservations());
    for (const Json& booking : answer.at("reservations"))
        if (booking.at("guestName") == guest)
            return booking;
    return Json::object();
}

} // namespace

// Qt Test finds and runs the private slots through the meta-object, so a test that is not declared
// as a slot here does not run.
class RoomsScreenTest : public QObject {
    Q_OBJECT

private slots:
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void roomCardsFollowTheStatus_data();
    void roomCardsFollowTheStatus();
    void aRoomCardShowsWhatItKnows();
    void historyRowsFollowTheStatus_data();
    void historyRowsFollowTheStatus();
    void historyRowsShowDatesAndPhone_data();
    void historyRowsShowDatesAndPhone();
    void aRoomFormStartsFromTheRoom_data();
    void aRoomFormStartsFromTheRoom();
    void theRoomBody_data();
    void theRoomBody();
    void theBookingFormIsCheckedInOrder_data();
    void theBookingFormIsCheckedInOrder();
    void theBookingBody_data();
    void theBookingBody();

    // These tests take no table. Each one creates its own SellFixture, so no test builds on rooms
    // or bookings left by another.
    void newBookingNeedsRoomsAndBookChoosesTheRoom();
    void aRoomIsAddedEditedAndTakenOutOfService();
    void aBookingIsCheckedInAndOut();
    void aBookingIsCancelledOnlyWhenConfirmed();
    void aRefusedBookingKeepsTheFormAndSharesTheError();
    void aRoomWithHistoryIsNotDeleted();
    void staleActionsShowTheRefusalAndChangeNothing();
};

// The sample room has no active reservation in any row, so badge, tone and buttons here follow
// from the status text alone.
void RoomsScreenTest::roomCardsFollowTheStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<BadgeTone>("tone");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("available") << "AVAILABLE"
                               << "Available" << BadgeTone::success
                               << "Book, Mark maintenance, Edit, Delete";
    // An occupied room can be neither booked nor switched to another status from its card.
    QTest::newRow("occupied") << "OCCUPIED"
                              << "Occupied" << BadgeTone::warning << "Edit, Delete";
    QTest::newRow("maintenance") << "MAINTENANCE"
                                 << "Maintenance" << BadgeTone::danger
                                 << "Mark available, Edit, Delete";
    // The badge falls back to "Available" but Book is missing: the badge has a default, while
    // booking needs the exact status.
    QTest::newRow("unknown status")
        << "CLEANING"
        << "Available" << BadgeTone::success << "Mark maintenance, Edit, Delete";
    // Statuses are case-sensitive, so "available" is treated like any unknown status and gets no
    // Book button.
    QTest::newRow("lower-case available")
        << "available"
        << "Available" << BadgeTone::success << "Mark maintenance, Edit, Delete";
}

void RoomsScreenTest::roomCardsFollowTheStatus() {
    QFETCH(QString, status);
    QFETCH(QString, badge);
    QFETCH(BadgeTone, tone);
    QFETCH(QString, buttons);
    const RoomCard card(room(status), "₦");
    QCOMPARE(labelText(&card, "roomStatus"), badge);
    // The tone is not part of the text, so the badge is looked up again by its own class.
    QCOMPARE(card.findChild<AppBadge*>("roomStatus")->tone(), tone);
    QCOMPARE(buttonTexts(&card).join(", "), buttons);
    QCOMPARE(card.findChild<QPushButton*>("deleteRoomButton")->property("variant").toString(),
             QString("danger"));
}

void RoomsScreenTest::aRoomCardShowsWhatItKnows() {
    // Fills in all the optional parts so that the order of the lines is checked along with their
    // texts.
    Room full = room("OCCUPIED");
    full.ratePerNight = 1234567.5;
    full.notes = "Sea view";
    full.activeReservation = Json{{"id", "v1"}, {"guestName", "Ada Obi"}};
    const RoomCard card(full, "GH₵");
    // 1234567.5 becomes "GH₵1,234,567.50": the symbol passed to the card, grouped thousands and
    // two decimals. The guest line is taken from guestName in the active reservation.
    QCOMPARE(cardLines(&card),
             (QStringList{"101 [Occupied]", "Deluxe", "GH₵1,234,567.50 / night", "Booked 3×",
                          "Guest: Ada Obi", "Sea view", "Edit, Delete"}));

    // Empty texts show nothing; an active reservation that is not an object is none.
    const Room bare = Room::fromJson({{"id", "r2"},
                                      {"name", "Annex"},
                                      {"type", ""},
                                      {"notes", ""},
                                      {"activeReservation", Json::array()}});
    // The JSON has no status, rate or booking count. The Book button in the expected lines shows
    // that a missing status is read as AVAILABLE, not as an unknown one.
    const RoomCard bareCard(bare, "₦");
    // The rate and the count are shown even at zero, unlike an empty type or empty notes.
    QCOMPARE(cardLines(&bareCard), (QStringList{"Annex [Available]", "₦0.00 / night", "Booked 0×",
                                                "Book, Mark maintenance, Edit, Delete"}));
}

// Buttons offer just the steps possible from a status: a booked stay can be checked in or
// cancelled, and a checked-in one can be checked out.
void RoomsScreenTest::historyRowsFollowTheStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<BadgeTone>("tone");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("booked") << "BOOKED"
                            << "Booked" << BadgeTone::warning << "Check in, Cancel";
    QTest::newRow("checked in") << "CHECKED_IN"
                                << "Checked in" << BadgeTone::success << "Check out";
    // Checked-out and cancelled bookings are final, so their rows have no buttons.
    QTest::newRow("checked out") << "CHECKED_OUT"
                                 << "Checked out" << BadgeTone::neutral << "";
    QTest::newRow("cancelled") << "CANCELLED"
                               << "Cancelled" << BadgeTone::danger << "";
    // As on the room cards, an unknown status borrows a default badge but gets no actions, so
    // "Booked" on a row does not by itself mean it can be checked in.
    QTest::newRow("unknown status") << "NO_SHOW"
                                    << "Booked" << BadgeTone::warning << "";
}

void RoomsScreenTest::historyRowsFollowTheStatus() {
    QFETCH(QString, status);
    QFETCH(QString, badge);
    QFETCH(BadgeTone, tone);
    QFETCH(QString, buttons);
    const BookingRow row(reservation(status), "₦");
    // The total of 45000 appears as "₦45,000.00". For a cancelled booking the buttons are empty
    // and the expected line ends in "Cancelled | ".
    QCOMPARE(rowLine(&row),
             "Ada Obi · 101 | 2026-03-01 → 2026-03-04 | ₦45,000.00 | " + badge + " | " + buttons);
    QCOMPARE(row.findChild<AppBadge*>("bookingStatus")->tone(), tone);
    // The cancel button exists for just the "booked" row of the table, so its absence in the
    // others is no failure.
    if (auto* cancel = row.findChild<QPushButton*>("cancelBookingButton"))
        QCOMPARE(cancel->property("variant").toString(), QString("danger"));
}

void RoomsScreenTest::historyRowsShowDatesAndPhone_data() {
    QTest::addColumn<QString>("checkIn");
    QTest::addColumn<QString>("checkOut");
    QTest::addColumn<std::optional<QString>>("phone");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dates, no phone")
        << "2026-03-01"
        << "2026-03-04" << std::optional<QString>() << "2026-03-01 → 2026-03-04";
    // The date is expected exactly as written before the T, with no shift to another time zone.
    QTest::newRow("date-times cut to their date")
        << "2026-03-01T00:00:00.000Z"
        << "2026-03-04T12:30:00Z" << std::optional<QString>() << "2026-03-01 → 2026-03-04";
    QTest::newRow("with a phone") << "2026-03-01"
                                  << "2026-03-04" << std::optional<QString>("0803 555 0101")
                                  << "2026-03-01 → 2026-03-04 · 0803 555 0101";
    // An empty phone counts as none; otherwise the line would end in a dangling " · ".
    QTest::newRow("an empty phone")
        << "2026-03-01"
        << "2026-03-04" << std::optional<QString>("") << "2026-03-01 → 2026-03-04";
    // Texts shorter than a full date are shown unchanged, and a missing check-out leaves the arrow
    // with nothing after it. The row displays dates without validating them.
    QTest::newRow("short and missing dates") << "2026-3-1"
                                             << "" << std::optional<QString>() << "2026-3-1 → ";
}

void RoomsScreenTest::historyRowsShowDatesAndPhone() {
    QFETCH(QString, checkIn);
    QFETCH(QString, checkOut);
    QFETCH(std::optional<QString>, phone);
    QFETCH(QString, shown);
    // Starts from the sample so that just the three fields under test differ between rows.
    Reservation booking = reservation("BOOKED");
    booking.checkIn = checkIn;
    booking.checkOut = checkOut;
    booking.guestPhone = phone;
    const BookingRow row(booking, "₦");
    QCOMPARE(labelText(&row, "bookingDates"), shown);
}

void RoomsScreenTest::aRoomFormStartsFromTheRoom_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("rateText");
    // The text 250.0 is what the user finds in the input when editing a room with that rate.
    QTest::newRow("whole rate keeps one decimal") << 250.0 << "250.0";
    QTest::newRow("fractional rate") << 99.5 << "99.5";
    // A zero rate leaves the input empty. The round trip still holds, because theRoomBody expects
    // an empty rate to be sent as 0.0.
    QTest::newRow("no rate") << 0.0 << "";
    // Guards against exponent notation such as 1.25e+07, which default number formatting can
    // produce for large values.
    QTest::newRow("large rate in plain notation") << 12500000.0 << "12500000.0";
}

void RoomsScreenTest::aRoomFormStartsFromTheRoom() {
    QFETCH(double, rate);
    QFETCH(QString, rateText);
    Room stored = room("AVAILABLE");
    stored.ratePerNight = rate;
    // Clears the optional type so that the form must turn a missing value into empty text; the
    // sample's notes are missing already.
    stored.type.reset();
    const RoomForm form = RoomForm::of(stored);
    // The stored id has to travel with the form, alongside the editable texts.
    QCOMPARE(form.roomId, std::optional<QString>("r1"));
    QCOMPARE(form.name, QString("101"));
    QCOMPARE(form.type, QString());
    QCOMPARE(form.rate, rateText);
    QCOMPARE(form.notes, QString());
}

// Bodies are compared as dumped text, so the order of the keys and the form of the numbers count
// as well: 0.0 and 0 would not match.
void RoomsScreenTest::theRoomBody_data() {
    QTest::addColumn<RoomForm>("form");
    QTest::addColumn<QString>("body");
    QTest::newRow("trimmed texts, decimal rate")
        << RoomForm{.name = " 101 ", .type = " Deluxe ", .rate = " 250.5 ", .notes = " Quiet "}
        << R"({"name":"101","type":"Deluxe","ratePerNight":250.5,"notes":"Quiet"})";
    // Blank optional texts are sent as null with their keys kept, not as empty strings and not
    // left out.
    QTest::newRow("blank type and notes are null, empty rate is 0")
        << RoomForm{.name = "Suite 3", .type = "   ", .rate = "", .notes = " "}
        << R"({"name":"Suite 3","type":null,"ratePerNight":0.0,"notes":null})";
    // An unreadable rate does not block saving; "two fifty" passes validation and is sent as 0.0.
    QTest::newRow("a rate that is not a number is 0; any type is taken")
        << RoomForm{.name = "B2", .type = "Bunk room", .rate = "two fifty"}
        << R"({"name":"B2","type":"Bunk room","ratePerNight":0.0,"notes":null})";
}

void RoomsScreenTest::theRoomBody() {
    QFETCH(RoomForm, form);
    QFETCH(QString, body);
    // Covers the row's form before it is changed below, so odd rates, blank types and blank notes
    // are all shown to pass validation.
    QVERIFY(!form.validationError());
    QCOMPARE(QString::fromStdString(form.body().dump()), body);
    // Changes nothing but the name, so the error that follows can only come from it. Two blanks
    // count as empty.
    form.name = "  ";
    QCOMPARE(form.validationError(), std::optional<QString>("Room name is required."));
}

void RoomsScreenTest::theBookingFormIsCheckedInOrder_data() {
    QTest::addColumn<BookingForm>("form");
    QTest::addColumn<QString>("error");
    // Valid in all required fields. The copies below each spoil a part of it, so the reported
    // error can be traced to that part.
    const BookingForm complete{
        .roomId = "r1", .guestName = "Ada", .checkIn = "2026-03-01", .checkOut = "2026-03-04"};
    // Room, guest and dates are all missing, yet a single message is expected: the room is checked
    // first.
    QTest::newRow("nothing typed") << BookingForm{} << "Pick a room.";
    QTest::newRow("no room, no guest, with dates")
        << BookingForm{.checkIn = "2026-03-01", .checkOut = "2026-03-04"} << "Pick a room.";
    // Breaks two rules at once, a guest of blanks and no check-out. The guest message must win,
    // which proves that guests are checked before dates.
    BookingForm blankGuest = complete;
    blankGuest.guestName = "   ";
    blankGuest.checkOut = "";
    QTest::newRow("guest of blanks before dates") << blankGuest << "Guest name is required.";
    BookingForm noCheckIn = complete;
    noCheckIn.checkIn = "  ";
    QTest::newRow("no check-in") << noCheckIn << "Check-in and check-out dates are required.";
    BookingForm noCheckOut = complete;
    noCheckOut.checkOut = "";
    QTest::newRow("no check-out") << noCheckOut << "Check-in and check-out dates are required.";
    QTest::newRow("complete") << complete << "";
}

void RoomsScreenTest::theBookingFormIsCheckedInOrder() {
    QFETCH(BookingForm, form);
    QFETCH(QString, error);
    // No error becomes an empty string here, which is why the "complete" row expects "".
    QCOMPARE(form.validationError().value_or(QString()), error);
}

// The typed bank name is a separate column because body() takes it as an argument; it is not a
// field of the form.
void RoomsScreenTest::theBookingBody_data() {
    QTest::addColumn<BookingForm>("form");
    QTest::addColumn<QString>("bankName");
    QTest::addColumn<QString>("body");
    // The blanks around the guest and check-in must be trimmed away, while the time in the
    // check-out is sent on unchanged.
    const BookingForm base{.roomId = "r1",
                           .guestName = " Ada Obi ",
                           .checkIn = " 2026-03-01 ",
                           .checkOut = "2026-03-04T00:00"};
    // The beginning shared by most rows. The adjacent raw literals join into one string, and each
    // row appends the rest, from totalAmount on.
    const QString start = R"({"roomId":"r1","guestName":"Ada Obi","guestPhone":null,)"
                          R"("checkIn":"2026-03-01","checkOut":"2026-03-04T00:00",)";
    QTest::newRow("not paid yet: null method, no bank, total 0")
        << base << "" << start + R"("totalAmount":0.0,"paymentMethod":null,"notes":null})";

    BookingForm typed = base;
    typed.guestPhone = " 0803 ";
    typed.totalAmount = " 45000.50 ";
    typed.paymentMethod = "CASH";
    typed.notes = " Late arrival ";
    QTest::newRow("typed phone, total and notes")
        << typed << ""
        << R"({"roomId":"r1","guestName":"Ada Obi","guestPhone":"0803",)"
           R"("checkIn":"2026-03-01","checkOut":"2026-03-04T00:00","totalAmount":45000.5,)"
           R"("paymentMethod":"CASH","notes":"Late arrival"})";

    // "45k" gives 0.0 and not 45, so a number with trailing text is not read in part. A payment
    // method such as "SPLIT" is passed through as it stands.
    BookingForm notANumber = base;
    notANumber.totalAmount = "45k";
    notANumber.paymentMethod = "SPLIT";
    QTest::newRow("a total that is not a number")
        << notANumber << "" << start + R"("totalAmount":0.0,"paymentMethod":"SPLIT","notes":null})";

    // "Kuda" is typed but no bank is chosen, so it must be ignored, and the transferBank key is
    // left out altogether rather than sent as null.
    BookingForm transfer = base;
    transfer.paymentMethod = "TRANSFER";
    QTest::newRow("transfer, no bank chosen")
        << transfer << "Kuda"
        << start + R"("totalAmount":0.0,"paymentMethod":"TRANSFER","notes":null})";
    // A bank picked from the list is sent by its own name, and the typed "Kuda" is still ignored.
    // The earlier row keeps its own copy of the form, so changing this variable does not affect
    // it.
    transfer.transferBank = "GTBank";
    QTest::newRow("transfer to a listed bank")
        << transfer << "Kuda"
        << start +
               R"("totalAmount":0.0,"paymentMethod":"TRANSFER","transferBank":"GTBank","notes":null})";
    // "Other" is a marker and is not sent itself: the trimmed typed name takes its place, so "
    // Lapo MFB " becomes "Lapo MFB".
    transfer.transferBank = "Other";
    QTest::newRow("transfer, other bank typed with blanks")
        << transfer << "  Lapo MFB "
        << start +
               R"("totalAmount":0.0,"paymentMethod":"TRANSFER","transferBank":"Lapo MFB","notes":null})";
    // With "Other" chosen and just blanks typed there is no bank to send, so the key is dropped
    // again.
    QTest::newRow("transfer, other bank left blank")
        << transfer << "   "
        << start + R"("totalAmount":0.0,"paymentMethod":"TRANSFER","notes":null})";

    // The chosen bank is still in the form, but it belongs to transfers; once the method is CASH
    // it must not reach the body.
    BookingForm switched = transfer;
    switched.transferBank = "GTBank";
    switched.paymentMethod = "CASH";
    QTest::newRow("a bank chosen, then cash")
        << switched << "" << start + R"("totalAmount":0.0,"paymentMethod":"CASH","notes":null})";
}

void RoomsScreenTest::theBookingBody() {
    QFETCH(BookingForm, form);
    QFETCH(QString, bankName);
    QFETCH(QString, body);
    QCOMPARE(QString::fromStdString(form.body(bankName).dump()), body);
}

void RoomsScreenTest::newBookingNeedsRoomsAndBookChoosesTheRoom() {
    // The fixture is declared before the window so that it is destroyed after it. The first window
    // has a scope of its own and is gone before rooms are added, so the second starts with them
    // present.
    SellFixture f;
    {
        Window w(f.state);
        QVERIFY(w.settled());
        clickIn(w.screen, "bookingsTabButton");
        QCOMPARE(w.screen->tab(), RoomsTab::bookings);
        // With no room to pick, a new booking can't be started.
        QVERIFY(!w.screen->findChild<QPushButton*>("newBookingButton")->isEnabled());
        QCOMPARE(w.screen->bookingsTab()->history()->emptyLabel()->text(),
                 QString("No bookings yet."));
        QVERIFY(w.screen->bookingsTab()->history()->emptyLabel()->isVisible());
    }
    addRoom(f, "101");
    addRoom(f, "102");
    Window w(f.state);
    // The cards appear once the rooms have loaded, so the click below has to wait for them.
    QTRY_COMPARE(w.screen->roomsTab()->grid()->cards().size(), 2);
    clickIn(cardNamed(w, "102"), "bookRoomButton");
    QCOMPARE(w.screen->tab(), RoomsTab::bookings);
    QVERIFY(w.screen->bookingsTab()->formCard() &&
            w.screen->bookingsTab()->formCard()->isVisible());
    // Booking from the second card proves that the form takes the clicked room, not simply the
    // first in the list.
    QCOMPARE(bookingFormPart<QComboBox>(w, "bookingRoomCombo")->currentText(), QString("102"));
    QCOMPARE(w.screen->findChild<QPushButton*>("bookingsTabButton")->property("variant").toString(),
             QString("filled"));
    QVERIFY(w.screen->findChild<QPushButton*>("roomsTabButton")->property("variant").toString() !=
            "filled");

    // "New booking" replaces the form with one that has no room.
    auto* newBooking = w.screen->findChild<QPushButton*>("newBookingButton");
    QVERIFY(newBooking->isEnabled());
    w.click(newBooking);
    // Index -1 means nothing is selected. The combo is looked up on each poll, so the check moves
    // on to the new form when it replaces the old one.
    QTRY_COMPARE(bookingFormPart<QComboBox>(w, "bookingRoomCombo")->currentIndex(), -1);
    // Both rooms are still on offer; just the selection is gone.
    QCOMPARE(bookingFormPart<QComboBox>(w, "bookingRoomCombo")->count(), 2);
}

void RoomsScreenTest::aRoomIsAddedEditedAndTakenOutOfService() {
    SellFixture f;
    Window w(f.state);
    QVERIFY(w.settled());
    QVERIFY(w.screen->findChild<QWidget*>("noRoomsCard")->isVisible());

    clickIn(w.screen, "addRoomButton");
    QCOMPARE(labelText(w.screen->roomsTab()->formCard(), "roomFormTitle"), QString("New room"));
    clickIn(w.screen->roomsTab()->formCard(), "saveRoomButton");
    // An empty name is caught by the form itself, so no request may be under way. The error is
    // therefore expected at once, without polling.
    QVERIFY(!w.sending());
    QCOMPARE(roomFormPart<ErrorBanner>(w, "roomFormError")->message(),
             QString("Room name is required."));

    // The blanks around the name must be gone from the card, which is found below under "101".
    w.type(roomFormPart<QLineEdit>(w, "roomNameInput"), " 101 ");
    w.type(roomFormPart<QLineEdit>(w, "roomTypeInput"), "Garden Suite");
    w.type(roomFormPart<QLineEdit>(w, "roomRateInput"), "250");
    auto* save = roomFormPart<QPushButton>(w, "saveRoomButton");
    w.click(save);
    // Checked straight after the click, while the request is still open. The disabled button
    // prevents a second save of the same room.
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(cardNamed(w, "101"));
    // The card and the end of saving are awaited separately, so the closed form is not checked too
    // early.
    QTRY_VERIFY(!w.screen->roomsTab()->session().isSaving());
    QVERIFY(!w.screen->roomsTab()->session().form().form());
    QCOMPARE(cardLines(cardNamed(w, "101")),
             (QStringList{"101 [Available]", "Garden Suite", "₦250.00 / night", "Booked 0×",
                          "Book, Mark maintenance, Edit, Delete"}));

    // Editing shows the stored values; the rate keeps one decimal.
    clickIn(cardNamed(w, "101"), "editRoomButton");
    QCOMPARE(labelText(w.screen->roomsTab()->formCard(), "roomFormTitle"), QString("Edit room"));
    QCOMPARE(roomFormPart<QLineEdit>(w, "roomRateInput")->text(), QString("250.0"));
    QCOMPARE(roomFormPart<QLineEdit>(w, "roomTypeInput")->text(), QString("Garden Suite"));
    // Blanks clear a type that was stored before, so this covers removing an optional value and
    // not just leaving it out.
    w.type(roomFormPart<QLineEdit>(w, "roomTypeInput"), "  ");
    w.type(roomFormPart<QLineEdit>(w, "roomRateInput"), "99.5");
    w.type(roomFormPart<QLineEdit>(w, "roomNotesInput"), "Sea view");
    clickIn(w.screen->roomsTab()->formCard(), "saveRoomButton");
    QTRY_COMPARE(cardLines(cardNamed(w, "101")),
                 (QStringList{"101 [Available]", "₦99.50 / night", "Booked 0×", "Sea view",
                              "Book, Mark maintenance, Edit, Delete"}));
    // One room after the edit shows that saving changed the existing room and did not add another.
    QCOMPARE(w.screen->roomsTab()->session().rooms().size(), 1);
    // The type is expected to be absent, not an empty string, as the body sends null for blanks.
    QVERIFY(!w.screen->roomsTab()->session().rooms().first().type);

    clickIn(cardNamed(w, "101"), "markMaintenanceButton");
    // The new status arrives with the service's answer, so it is polled. The next click needs it,
    // because "Mark available" belongs to a room in maintenance.
    QTRY_COMPARE(labelText(cardNamed(w, "101"), "roomStatus"), QString("Maintenance"));
    QCOMPARE(cardLines(cardNamed(w, "101")).last(), QString("Mark available, Edit, Delete"));
    clickIn(cardNamed(w, "101"), "markAvailableButton");
    QTRY_COMPARE(labelText(cardNamed(w, "101"), "roomStatus"), QString("Available"));
}

void RoomsScreenTest::aBookingIsCheckedInAndOut() {
    SellFixture f;
    addRoom(f, "101");
    Window w(f.state);
    QTRY_VERIFY(cardNamed(w, "101"));

    clickIn(cardNamed(w, "101"), "bookRoomButton");
    fillBooking(w, " Ada Obi ", "2026-03-01", "2026-03-04", "60000");
    w.type(bookingFormPart<QLineEdit>(w, "guestPhoneInput"), "0803 555 0101");
    auto* payment = bookingFormPart<QComboBox>(w, "bookingPaymentCombo");
    QCOMPARE(payment->currentText(), QString("Not paid yet"));
    auto* bankField = bookingFormPart<QComboBox>(w, "bookingBankCombo");
    // Visibility is asked relative to the screen, so the result does not depend on whether the
    // window itself is shown.
    QVERIFY(!bankField->isVisibleTo(w.screen));
    // The bank list appears for a transfer, and the free-text name appears for the bank "Other";
    // each step is checked before the next choice.
    choose(payment, "Transfer");
    QVERIFY(bankField->isVisibleTo(w.screen));
    // Pins the length of the bank list, "Other" included, so adding or removing an entry means
    // changing this number.
    QCOMPARE(bankField->count(), 21);
    auto* bankName = bookingFormPart<QLineEdit>(w, "bookingBankNameInput");
    QVERIFY(!bankName->isVisibleTo(w.screen));
    choose(bankField, "Other");
    QVERIFY(bankName->isVisibleTo(w.screen));
    w.type(bankName, "  Lapo MFB ");
    auto* save = bookingFormPart<QPushButton>(w, "saveBookingButton");
    w.click(save);
    QCOMPARE(save->text(), QString("Saving…"));
    QTRY_VERIFY(rowOf(w, "Ada Obi"));
    // The form card is expected to be gone once saving has ended, so that has to be awaited as
    // well as the new row.
    QTRY_VERIFY(!w.screen->bookingsTab()->session().isSaving());
    QVERIFY(!w.screen->bookingsTab()->formCard());
    QCOMPARE(labelText(w.screen->bookingsTab()->history(), "listTitle"),
             QString("Booking history (1)"));
    QCOMPARE(rowLine(rowOf(w, "Ada Obi")), QString("Ada Obi · 101 | 2026-03-01 → 2026-03-04 · "
                                                   "0803 555 0101 | ₦60,000.00 | Booked | "
                                                   "Check in, Cancel"));
    // The row shows no payment details, so they are checked at the service. The bank is stored
    // trimmed, as "Lapo MFB".
    const Json stored = storedBooking(f, "Ada Obi");
    QCOMPARE(stored.value("paymentMethod", Json()), Json("TRANSFER"));
    QCOMPARE(stored.value("transferBank", Json()), Json("Lapo MFB"));
    // The count on the other tab must follow the new booking too, and it may arrive later than the
    // row.
    QTRY_COMPARE(labelText(cardNamed(w, "101"), "timesBooked"), QString("Booked 1×"));

    // The typed bank name is the screen's: a later form shows it again.
    clickIn(w.screen, "newBookingButton");
    choose(bookingFormPart<QComboBox>(w, "bookingPaymentCombo"), "Transfer");
    choose(bookingFormPart<QComboBox>(w, "bookingBankCombo"), "Other");
    // The blanks are still there: trimming applies to the body that is sent, not to the text the
    // screen keeps.
    QCOMPARE(bookingFormPart<QLineEdit>(w, "bookingBankNameInput")->text(), QString("  Lapo MFB "));
    // Unlike the bank name, the guest belongs to the form and starts empty again.
    QCOMPARE(bookingFormPart<QLineEdit>(w, "guestNameInput")->text(), QString());
    // The history row's cancel button has the same object name, so searching inside the form card
    // is what picks the right one. This one just closes the form.
    clickIn(w.screen->bookingsTab()->formCard(), "cancelBookingButton");
    QVERIFY(!w.screen->bookingsTab()->session().form().form());

    clickIn(rowOf(w, "Ada Obi"), "checkInButton");
    QTRY_COMPARE(labelText(rowOf(w, "Ada Obi"), "bookingStatus"), QString("Checked in"));
    QCOMPARE(buttonTexts(rowOf(w, "Ada Obi")), QStringList{"Check out"});
    // Checking in changes the room as well as the booking, so the card on the rooms tab has to
    // follow.
    QTRY_COMPARE(labelText(cardNamed(w, "101"), "roomStatus"), QString("Occupied"));
    QCOMPARE(labelText(cardNamed(w, "101"), "roomGuest"), QString("Guest: Ada Obi"));
    QCOMPARE(buttonTexts(cardNamed(w, "101")), (QStringList{"Edit", "Delete"}));

    clickIn(rowOf(w, "Ada Obi"), "checkOutButton");
    QTRY_COMPARE(labelText(rowOf(w, "Ada Obi"), "bookingStatus"), QString("Checked out"));
    QCOMPARE(buttonTexts(rowOf(w, "Ada Obi")), QStringList());
    QTRY_COMPARE(labelText(cardNamed(w, "101"), "roomStatus"), QString("Available"));
    // The guest label must be gone, not merely empty, once the guest has left.
    QVERIFY(!cardNamed(w, "101")->findChild<QLabel*>("roomGuest"));
}

void RoomsScreenTest::aBookingIsCancelledOnlyWhenConfirmed() {
    SellFixture f;
    const QString id = addRoom(f, "101");
    book(f, id, "Bo Ade", "2026-04-01", "2026-04-03");
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "Bo Ade"));

    clickIn(rowOf(w, "Bo Ade"), "cancelBookingButton");
    QDialog* asked = w.awaitConfirmation();
    // Ends the test here if no dialog came, since the lines below dereference it.
    QVERIFY(asked);
    QCOMPARE(labelText(asked, "confirmTitle"), QString("Cancel booking?"));
    QCOMPARE(labelText(asked, "confirmText"), QString("Cancel Bo Ade's booking for 101?"));
    QCOMPARE(asked->findChild<QPushButton*>("declineButton")->text(), QString("Keep it"));
    QCOMPARE(asked->findChild<QPushButton*>("acceptButton")->text(), QString("Cancel booking"));
    w.answer(asked, "declineButton");
    QTRY_VERIFY(!w.confirmation());
    // Waiting for the screen to settle gives an unwanted cancellation time to show, so the
    // unchanged status below means something.
    QVERIFY(w.settled());
    QCOMPARE(labelText(rowOf(w, "Bo Ade"), "bookingStatus"), QString("Booked"));

    clickIn(rowOf(w, "Bo Ade"), "cancelBookingButton");
    w.answer(w.awaitConfirmation(), "acceptButton");
    QTRY_COMPARE(labelText(rowOf(w, "Bo Ade"), "bookingStatus"), QString("Cancelled"));
    // No action is left on a cancelled row, so it can't be checked in afterwards.
    QCOMPARE(buttonTexts(rowOf(w, "Bo Ade")), QStringList());

    // A cancelled booking frees its dates.
    book(f, id, "Cy Eze", "2026-04-01", "2026-04-03");
}

void RoomsScreenTest::aRefusedBookingKeepsTheFormAndSharesTheError() {
    SellFixture f;
    const QString id = addRoom(f, "101");
    // Takes room 101 from 10 to 12 May, the stay that the dates typed later collide with.
    book(f, id, "Bo Ade", "2026-05-10", "2026-05-12");
    Window w(f.state);
    QTRY_VERIFY(cardNamed(w, "101"));
    QVERIFY(w.settled());

    // This form stays open and unsaved while the other tab is used, so the test can check later
    // that it kept its text and shows the shared error.
    clickIn(w.screen, "addRoomButton");
    w.type(roomFormPart<QLineEdit>(w, "roomNameInput"), "102");
    clickIn(w.screen, "bookingsTabButton");
    clickIn(w.screen, "newBookingButton");
    clickIn(w.screen->bookingsTab()->formCard(), "saveBookingButton");
    QCOMPARE(bookingFormPart<ErrorBanner>(w, "bookingFormError")->message(),
             QString("Pick a room."));
    // A missing room is found by the form before anything is sent, unlike the date clash below,
    // which the service reports.
    QVERIFY(!w.sending());

    choose(bookingFormPart<QComboBox>(w, "bookingRoomCombo"), "101");
    // 11 to 13 May shares the night of the 11th with the stored stay of 10 to 12 May, so the
    // service refuses it.
    fillBooking(w, "Cy Eze", "2026-05-11", "2026-05-13", "");
    clickIn(w.screen->bookingsTab()->formCard(), "saveBookingButton");
    QTRY_VERIFY(!w.screen->bookingsTab()->session().isSaving());
    QCOMPARE(bookingFormPart<ErrorBanner>(w, "bookingFormError")->message(), bookedAlready);
    QCOMPARE(bookingFormPart<QLineEdit>(w, "guestNameInput")->text(), QString("Cy Eze"));
    // Still the one booking made beforehand; the refused one must not appear in the list.
    QCOMPARE(w.screen->bookingsTab()->session().reservations().size(), 1);

    // One error serves both forms, and switching tabs keeps both forms as they were.
    clickIn(w.screen, "roomsTabButton");
    // The room form was never submitted, yet it shows the booking's error, because both tabs read
    // the same one.
    QCOMPARE(roomFormPart<ErrorBanner>(w, "roomFormError")->message(), bookedAlready);
    QCOMPARE(roomFormPart<QLineEdit>(w, "roomNameInput")->text(), QString("102"));

    // Arriving on the day another guest leaves is no overlap.
    clickIn(w.screen, "bookingsTabButton");
    // Changes just the check-in, making the stay 12 to 13 May. The rest of the refused form must
    // still be there for this save to succeed.
    w.type(bookingFormPart<QLineEdit>(w, "checkInInput"), "2026-05-12");
    clickIn(w.screen->bookingsTab()->formCard(), "saveBookingButton");
    QTRY_VERIFY(rowOf(w, "Cy Eze"));
    QTRY_VERIFY(!w.screen->bookingsTab()->session().isSaving());
    // A successful save must also clear the earlier refusal.
    QVERIFY(!w.screen->bookingsTab()->session().form().error());
    QCOMPARE(rowLine(rowOf(w, "Cy Eze")),
             QString("Cy Eze · 101 | 2026-05-12 → 2026-05-13 | ₦0.00 | Booked | Check in, Cancel"));
}

void RoomsScreenTest::aRoomWithHistoryIsNotDeleted() {
    SellFixture f;
    const QString booked = addRoom(f, "101");
    addRoom(f, "102");
    // Just room 101 gets a booking, so the two deletions below differ in that one respect.
    book(f, booked, "Bo Ade", "2026-06-01", "2026-06-02");
    Window w(f.state);
    QTRY_COMPARE(w.screen->roomsTab()->grid()->cards().size(), 2);

    clickIn(cardNamed(w, "101"), "deleteRoomButton");
    QDialog* asked = w.awaitConfirmation();
    QVERIFY(asked);
    QCOMPARE(labelText(asked, "confirmTitle"), QString("Delete room?"));
    QCOMPARE(labelText(asked, "confirmText"),
             QString("Delete \"101\"? Rooms with any booking history can't be deleted — mark it "
                     "as maintenance instead."));
    w.answer(asked, "acceptButton");
    // The confirmation does not check the history; the service refuses the deletion afterwards,
    // and its sentence is shown.
    QTRY_COMPARE(labelText(w.screen, "transientMessage"), hasHistory);
    QVERIFY(w.settled());
    QCOMPARE(w.screen->roomsTab()->grid()->cards().size(), 2);

    // The same steps on a room without bookings succeed, so the refusal above came from the
    // history.
    clickIn(cardNamed(w, "102"), "deleteRoomButton");
    w.answer(w.awaitConfirmation(), "acceptButton");
    QTRY_COMPARE(w.screen->roomsTab()->grid()->cards().size(), 1);
    QVERIFY(cardNamed(w, "101"));
}

void RoomsScreenTest::staleActionsShowTheRefusalAndChangeNothing() {
    SellFixture f;
    const QString roomId = addRoom(f, "101");
    book(f, roomId, "Bo Ade", "2026-07-01", "2026-07-03");
    Window w(f.state);
    QTRY_VERIFY(rowOf(w, "Bo Ade"));
    QTRY_VERIFY(cardNamed(w, "101"));

    // Another desk checks the guest in meanwhile; this screen still shows the booking as booked.
    const QString bookingId =
        QString::fromStdString(storedBooking(f, "Bo Ade").at("id").get<std::string>());
    // Goes directly to the service, so the window is not told and keeps offering actions that no
    // longer fit.
    awaitTask(f.state.api()->checkInReservation(bookingId));

    clickIn(cardNamed(w, "101"), "markMaintenanceButton");
    // Sends the same request again to learn the service's sentence, so the wording need not be
    // repeated here. This works because a refused request changes nothing and is refused the same
    // way twice.
    const QString occupied = refusal(f.state.api()->setRoomStatus(roomId, "MAINTENANCE"));
    QTRY_COMPARE(labelText(w.screen, "transientMessage"), occupied);
    // The service has the room occupied, but the card keeps its old status: a refused action does
    // not refresh it.
    QCOMPARE(labelText(cardNamed(w, "101"), "roomStatus"), QString("Available"));

    clickIn(rowOf(w, "Bo Ade"), "checkInButton");
    const QString checkedIn = refusal(f.state.api()->checkInReservation(bookingId));
    // Both messages appear in the same label. If they were equal, the next wait could pass on the
    // old text before the second refusal arrived.
    QVERIFY(checkedIn != occupied);
    QTRY_COMPARE(labelText(w.screen, "transientMessage"), checkedIn);
    QVERIFY(w.settled());
    // The row still says "Booked" although the guest is checked in at the service, so the refusal
    // left the list as it was.
    QCOMPARE(labelText(rowOf(w, "Bo Ade"), "bookingStatus"), QString("Booked"));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(RoomsScreenTest)
#include "test_rooms_screen.moc"
