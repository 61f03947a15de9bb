/*
 * Checks how JSON from the service becomes typed records, and which input is refused with a
 * RecordTypeError. A table of rows names a record type, its JSON and the member the error must
 * mention; the names are looked up in a map of decoders that run fromJson and drop the result. The
 * other tests look at decoded values: defaults, nested objects, whole lists and the length limit
 * on texts. The last sweep puts wrong kinds of value into otherwise good samples and accepts no
 * other exception. The tests share nothing but the constant decoder map, so they can run in any
 * order.
 */
#include "api/service_text.h"
#include "models/activity_log_entry.h"
#include "models/app_user.h"
#include "models/attendance_policy.h"
#include "models/attendance_record.h"
#include "models/attendance_report_row.h"
#include "models/business_settings.h"
#include "models/category.h"
#include "models/discount_rule.h"
#include "models/printer_config.h"
#include "models/product.h"
#include "models/record_list.h"
#include "models/reservation.h"
#include "models/room.h"
#include "models/sale_record.h"
#include "models/staff_member.h"
#include "models/staff_payment.h"
#include "models/staff_profile.h"
#include "models/vendor.h"
#include "models/z_report.h"

#include <QtTest>
#include <functional>

using namespace brisklane;

namespace {

using Decoder = std::function<void(const Json&)>;

// The decoded record is thrown away, because the callers ask just whether fromJson returns or
// throws. Erasing the type this way lets records of different types sit in one map.
template <typename Record> Decoder decoder() {
    return [](const Json& json) { Record::fromJson(json); };
}

// The map is built on the first call and then reused. Its keys must match the names in the data
// rows and samples letter for letter: value() gives an empty function for an unknown key, and
// calling that throws std::bad_function_call.
const QMap<QString, Decoder>& decoders() {
    static const QMap<QString, Decoder> all{
        {"AppUser", decoder<AppUser>()},
        {"BusinessSettings", decoder<BusinessSettings>()},
        {"Product", decoder<Product>()},
        {"Category", decoder<Category>()},
        {"Vendor", decoder<Vendor>()},
        {"DiscountRule", decoder<DiscountRule>()},
        {"PrinterConfig", decoder<PrinterConfig>()},
        {"Room", decoder<Room>()},
        {"Reservation", decoder<Reservation>()},
        {"StaffMember", decoder<StaffMember>()},
        {"StaffProfile", decoder<StaffProfile>()},
        {"StaffPayment", decoder<StaffPayment>()},
        {"AttendancePolicy", decoder<AttendancePolicy>()},
        {"AttendanceRecord", decoder<AttendanceRecord>()},
        {"AttendanceReportRow", decoder<AttendanceReportRow>()},
        {"ActivityLogEntry", decoder<ActivityLogEntry>()},
        {"SaleRecord", decoder<SaleRecord>()},
        {"ZReport", decoder<ZReport>()},
    };
    return all;
}

// Text that is not valid JSON makes the parser throw its own exception, so a typing slip in a
// sample does not look like a RecordTypeError.
Json parse(const char* text) {
    return Json::parse(text);
}

} // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void readingRules_data();
    void readingRules();
    void productKeepsNumbersAndNestedNames();
    void defaultsFillAbsentAndNullMembers();
    void nestedObjectsAreTakenOnlyWhenTheyAreObjects();
    void aListFailsWholeOnOneBrokenItem();
    void everyMemberOfAnyKindReadsOrFailsByItsRule();
    void longTextsAreCutButPicturesKeptWhole();
};

// Each row: a record, its JSON, and "" when it decodes or the member its type error must name.
void RecordsTest::readingRules_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    // This is matched as a part of the error's message, so a row gives the bare member name and
    // not the whole wording.
    QTest::addColumn<QString>("failingMember");

    QTest::newRow("text: present")
        << "Category" << QByteArray(R"({"id":"c1","name":"Drinks"})") << "";
    QTest::newRow("text: absent") << "Category" << QByteArray(R"({"id":"c1"})") << "name";
    QTest::newRow("text: null") << "Category" << QByteArray(R"({"id":"c1","name":null})") << "name";
    // The name is good here, so the failure can come from the id alone: a number is not turned
    // into text for a text member.
    QTest::newRow("text: a number") << "Category" << QByteArray(R"({"id":7,"name":"x"})") << "id";
    QTest::newRow("text or none: null")
        << "Vendor" << QByteArray(R"({"id":"v","name":"n","phone":null})") << "";
    // Optional covers an absent or null phone, as the row before shows with null, but not one of
    // the wrong kind. A number is still refused.
    QTest::newRow("text or none: a number")
        << "Vendor" << QByteArray(R"({"id":"v","name":"n","phone":803})") << "phone";
    // A default stands in for a missing value and does not hide a wrong one: false is refused and
    // not replaced.
    QTest::newRow("text, default: a boolean")
        << "StaffMember"
        << QByteArray(R"({"id":"u","name":"n","email":"e","role":"ADMIN","staffCode":false})")
        << "staffCode";
    // The parser holds 1500 as an integer, and a real member must take it as readily as 1500.5.
    QTest::newRow("real: whole number")
        << "Product" << QByteArray(R"({"id":"p","name":"n","sellingPrice":1500})") << "";
    QTest::newRow("real: a text") << "Product"
                                  << QByteArray(R"({"id":"p","name":"n","sellingPrice":"1500"})")
                                  << "sellingPrice";
    QTest::newRow("real or none: a text")
        << "StaffProfile" << QByteArray(R"({"salary":"50000"})") << "salary";
    QTest::newRow("whole: whole") << "AttendancePolicy" << QByteArray(R"({"lateGraceMinutes":15})")
                                  << "";
    // The value equals 15, but the parser holds 15.0 as a floating number. The rule goes by how
    // the number was written, so this fails where plain 15 in the row above decodes.
    QTest::newRow("whole: with a fraction")
        << "AttendancePolicy" << QByteArray(R"({"lateGraceMinutes":15.0})") << "lateGraceMinutes";
    QTest::newRow("whole: out of range")
        << "Room" << QByteArray(R"({"id":"r","name":"n","timesBooked":1e10})") << "timesBooked";
    QTest::newRow("whole or none: a text")
        << "PrinterConfig" << QByteArray(R"({"id":"p","name":"n","type":"NETWORK","port":"9100"})")
        << "port";
    QTest::newRow("boolean: a text")
        << "DiscountRule" << QByteArray(R"({"id":"d","name":"n","active":"true"})") << "active";
    QTest::newRow("boolean: a number")
        << "Product" << QByteArray(R"({"id":"p","name":"n","unlimitedStock":1})")
        << "unlimitedStock";
    // The other required members are present, so tenantId is the one thing left that can fail.
    QTest::newRow("read, not kept: absent")
        << "AppUser" << QByteArray(R"({"id":"u","name":"n","role":"ADMIN","email":"a@b.c"})")
        << "tenantId";
    // A reservation decodes without createdAt, as the defaults test shows, yet a number in its
    // place is refused.
    QTest::newRow("read, not kept: wrong kind")
        << "Reservation" << QByteArray(R"({"id":"r","roomId":"x","createdAt":5})") << "createdAt";
    QTest::newRow("read, not kept: required id")
        << "StaffPayment" << QByteArray(R"({"type":"LOAN"})") << "id";
    QTest::newRow("metadata as an object")
        << "ActivityLogEntry"
        << QByteArray(
               R"({"id":"1","actorName":"a","action":"x","createdAt":"t","metadata":{"k":1}})")
        << "metadata";
    QTest::newRow("settings without id")
        << "BusinessSettings" << QByteArray(R"({"taxRate":7.5})") << "id";
    QTest::newRow("report row without user")
        << "AttendanceReportRow" << QByteArray(R"({"daysLate":2})") << "userId";
    QTest::newRow("record without date")
        << "AttendanceRecord" << QByteArray(R"({"id":"a"})") << "date";
    // The two counts are present, so the error has to be about the gross total. A report without
    // its totals by payment method would still decode.
    QTest::newRow("Z report without gross total")
        << "ZReport" << QByteArray(R"({"transactionCount":2,"voidCount":0})") << "grossTotal";
    QTest::newRow("Z report: a count as a text")
        << "ZReport" << QByteArray(R"({"grossTotal":0,"transactionCount":"2"})")
        << "transactionCount";
    // The broken member sits inside an item of the sale, and the error must name that inner
    // member. A bad item therefore fails the whole sale.
    QTest::newRow("sale: a quantity as a text")
        << "SaleRecord" << QByteArray(R"({"id":"s","items":[{"quantity":"2","name":"Soap"}]})")
        << "quantity";
    QTest::newRow("sale: no cashier, null amounts")
        << "SaleRecord" << QByteArray(R"({"id":"s","items":[],"cashier":null,"total":null})") << "";
    // The bytes spell the JSON value null, not an empty document, which the parser would refuse.
    QTest::newRow("profile: null is no profile") << "StaffProfile" << QByteArray("null") << "";
    // No member can be blamed when the whole value is an array, so the row looks for the word
    // "object" in the message instead.
    QTest::newRow("not an object") << "Category" << QByteArray(R"(["c1","Drinks"])") << "object";
    QTest::newRow("unknown members ignored")
        << "Category" << QByteArray(R"({"id":"c","name":"n","extra":{"deep":[1]}})") << "";
}

void RecordsTest::readingRules() {
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(QString, failingMember);

    // A mistyped record name in a row gives an empty function, and the check below reports it
    // before it is called.
    const Decoder decode = decoders().value(record);
    QVERIFY(decode);
    // Two ways out are checked. A decode that returns needs an empty failingMember, and one that
    // throws RecordTypeError needs a filled one. Any other exception leaves the test function, and
    // Qt Test then reports a failure.
    try {
        decode(Json::parse(json.toStdString()));
        QVERIFY2(failingMember.isEmpty(), "decoding should have failed");
    } catch (const RecordTypeError& error) {
        // This check has to come before the next one: each text contains the empty text, so a row
        // that should decode would otherwise pass on an error.
        QVERIFY2(!failingMember.isEmpty(), error.what());
        QVERIFY2(QString::fromUtf8(error.what()).contains(failingMember), error.what());
    }
}

void RecordsTest::productKeepsNumbersAndNestedNames() {
    // The product carries its category and vendor as nested objects, of which just the names are
    // kept, beside the flat ids. The vendor's name is null, so vendorId is set while vendorName
    // stays empty.
    const Product product = Product::fromJson(parse(R"({
        "id": "p1", "barcode": "6151", "name": "Malt", "categoryId": "c1",
        "category": {"id": "c1", "name": "Drinks"}, "vendorId": "v1", "vendor": {"name": null},
        "costPrice": 1200.5, "sellingPrice": 1500, "marginType": "PERCENT", "marginValue": 25,
        "stockQty": 3.5, "lowStockThreshold": 2, "unlimitedStock": true, "expiryDate": "2027-01-01",
        "batchNumber": "B7", "prescriptionOnly": true, "imageUrl": "data:image/png;base64,AA=="
    })"));
    QCOMPARE(product.id, QString("p1"));
    QCOMPARE(product.barcode, std::optional<QString>("6151"));
    QCOMPARE(product.categoryName, std::optional<QString>("Drinks"));
    QCOMPARE(product.vendorId, std::optional<QString>("v1"));
    QCOMPARE(product.vendorName, std::nullopt);
    QCOMPARE(product.costPrice, 1200.5);
    // Sent as the integer 1500 and held as a double. QCOMPARE wants the same type on both sides,
    // hence 1500.0.
    QCOMPARE(product.sellingPrice, 1500.0);
    QCOMPARE(product.marginValue, std::optional<double>(25.0));
    QCOMPARE(product.stockQty, 3.5);
    QVERIFY(product.unlimitedStock && product.prescriptionOnly);
    QCOMPARE(product.imageUrl, std::optional<QString>("data:image/png;base64,AA=="));

    // A null category is taken like an absent one and leaves categoryId as sent. An absent
    // marginValue stays without a value, while an absent sellingPrice becomes 0.
    const Product bare =
        Product::fromJson(parse(R"({"id":"p2","name":"Soap","categoryId":"c1","category":null})"));
    QCOMPARE(bare.categoryId, std::optional<QString>("c1"));
    QCOMPARE(bare.categoryName, std::nullopt);
    QCOMPARE(bare.marginValue, std::nullopt);
    QCOMPARE(bare.sellingPrice, 0.0);
    QVERIFY(!bare.unlimitedStock && !bare.prescriptionOnly);
}

void RecordsTest::defaultsFillAbsentAndNullMembers() {
    const BusinessSettings settings = BusinessSettings::fromJson(parse(R"({"id":"s1"})"));
    QCOMPARE(settings.softwareName, QString("Brisklane"));
    QCOMPARE(settings.themeMode, QString("light"));
    QCOMPARE(settings.accentPalette, QString("emerald"));
    QCOMPARE(settings.businessProfile, QString("RETAIL"));
    QCOMPARE(settings.taxRate, 0.0);
    QCOMPARE(settings.currencySymbol, QString("₦"));
    QCOMPARE(settings.offlineMode, QString("OFFLINE_FIRST_SYNC"));
    QVERIFY(settings.cloudSyncEnabled);
    QCOMPARE(settings.syncIntervalMinutes, 120);
    QCOMPARE(settings.logoUrl, std::nullopt);

    // These members are present but null, and must end with the same defaults as if they had been
    // left out. For cloudSyncEnabled that means true, not the false a null might suggest.
    const Json nulls =
        parse(R"({"id":"s1","softwareName":null,"taxRate":null,"cloudSyncEnabled":null})");
    const BusinessSettings fromNulls = BusinessSettings::fromJson(nulls);
    QCOMPARE(fromNulls.softwareName, QString("Brisklane"));
    QVERIFY(fromNulls.cloudSyncEnabled);

    const AppUser user = AppUser::fromJson(
        parse(R"({"id":"u1","name":"Ada","role":"ADMIN","email":"a@b.c","tenantId":"t1"})"));
    QCOMPARE(user.staffCode, QString());
    QCOMPARE(user.role, QString("ADMIN"));

    // An empty object is enough for a policy, since it has no required member.
    const AttendancePolicy policy = AttendancePolicy::fromJson(Json::object());
    QCOMPARE(policy.resumptionTime, QString("08:00"));
    QCOMPARE(policy.checkoutTime, QString("17:00"));
    QCOMPARE(policy.lateGraceMinutes, 0);

    // A default-built Json is null. A profile takes that as one with nothing filled in, where a
    // category given an array instead of an object fails.
    const StaffProfile none = StaffProfile::fromJson(Json());
    QCOMPARE(none.salary, std::nullopt);
    QCOMPARE(none.phone, std::nullopt);

    const Reservation reservation = Reservation::fromJson(parse(R"({"id":"r1","roomId":"x"})"));
    QCOMPARE(reservation.status, QString("BOOKED"));
    QCOMPARE(reservation.roomName, QString());
}

void RecordsTest::nestedObjectsAreTakenOnlyWhenTheyAreObjects() {
    // An array where an object belongs is dropped without an error, unlike a wrong kind in a plain
    // member. The status was not sent, so it falls back to its default.
    const Room withArray =
        Room::fromJson(parse(R"({"id":"r","name":"101","activeReservation":[{"id":"x"}]})"));
    QCOMPARE(withArray.activeReservation, std::nullopt);
    QCOMPARE(withArray.status, QString("AVAILABLE"));

    // The active reservation is kept as raw JSON, so the comparison covers the unknown member "n"
    // as well as the guest's name.
    const Room occupied = Room::fromJson(parse(
        R"({"id":"r","name":"101","status":"OCCUPIED","activeReservation":{"guestName":"Obi","n":1}})"));
    QCOMPARE(occupied.activeReservation, std::optional(parse(R"({"guestName":"Obi","n":1})")));

    QCOMPARE(
        Reservation::fromJson(parse(R"({"id":"r","roomId":"x","room":{"name":null}})")).roomName,
        QString());
    QCOMPARE(
        Reservation::fromJson(parse(R"({"id":"r","roomId":"x","room":{"name":"Suite"}})")).roomName,
        QString("Suite"));
    // A plain text is not taken as the room's name; the name is read from an object's "name"
    // member.
    QCOMPARE(Reservation::fromJson(parse(R"({"id":"r","roomId":"x","room":"Suite"})")).roomName,
             QString());
}

void RecordsTest::aListFailsWholeOnOneBrokenItem() {
    const Json good = parse(R"({"categories":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})");
    const QList<Category> categories = recordsFrom<Category>(good, "categories");
    QCOMPARE(categories.size(), 2);
    QCOMPARE(categories.at(1).name, QString("B"));

    // The second item lacks its name. The first one is good, but no shortened list is given back:
    // the caller gets the error instead.
    const Json broken = parse(R"({"categories":[{"id":"a","name":"A"},{"id":"b"}]})");
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, recordsFrom<Category>(broken, "categories"));
    // A missing list is an error too, so an answer without "categories" cannot pass for a shop
    // that has none.
    QVERIFY_THROWS_EXCEPTION(RecordTypeError, recordsFrom<Category>(Json::object(), "categories"));
}

// A broken service may send anything in any member: each is read or fails with a RecordTypeError,
// never with another exception that a screen would show as the JSON library's text.
void RecordsTest::everyMemberOfAnyKindReadsOrFailsByItsRule() {
    // The samples decode as they stand, so after one member is replaced the outcome depends on
    // that member alone. A member added to one of these records should be added to its sample too,
    // because the sweep visits just the keys written here.
    const std::pair<const char*, const char*> samples[] = {
        {"Product",
         R"({"id":"p","barcode":"1","name":"n","categoryId":"c","category":{"name":"k"},
             "vendorId":"v","vendor":{"name":"w"},"costPrice":1,"sellingPrice":2,
             "marginType":"PERCENT","marginValue":3,"stockQty":4,"lowStockThreshold":5,
             "unlimitedStock":false,"expiryDate":"2030-01-01","batchNumber":"b",
             "prescriptionOnly":true,"imageUrl":"data:image/png;base64,AA=="})"},
        {"SaleRecord",
         R"({"id":"s","createdAt":"t","cashier":{"name":"c","staffCode":"ST"},
             "items":[{"quantity":1,"name":"n","lineTotal":2}],"subtotal":1,"discountAmount":0,
             "taxAmount":0,"total":1,"paymentMethod":"CASH","status":"COMPLETED",
             "prescriptionRef":"r","consumptionCharge":0,"refundedTotal":1,
             "returns":[{"id":"r","items":[{"productId":"p","quantity":1,"refund":1,
                         "restock":true}],"refundTotal":1,"note":"n",
                         "cashier":{"name":"c","staffCode":"ST"}}]})"},
        {"Room",
         R"({"id":"r","name":"n","type":"t","ratePerNight":1,"status":"AVAILABLE","notes":"x",
             "timesBooked":2,"activeReservation":{"guestName":"g"}})"},
        {"BusinessSettings",
         R"({"id":"s","softwareName":"n","logoUrl":"data:,","faviconUrl":"data:,",
             "themeMode":"light","accentPalette":"emerald","businessProfile":"RETAIL",
             "taxRate":1,"currencySymbol":"$","offlineMode":"x","cloudSyncEnabled":true,
             "syncIntervalMinutes":5,"lastSyncedAt":"t","cloudApiUrl":"u","companyPhone":"p",
             "companyEmail":"e","companyWebsite":"w","returnPolicy":"r"})"},
    };
    // An array, an object, a number with a fraction, a text and null: for a given member some of
    // these may be allowed and others not, and both outcomes pass.
    const Json kinds[] = {Json::array({1}), Json::object({{"k", 1}}), Json(7.5), Json("x"),
                          Json(nullptr)};
    for (const auto& [record, text] : samples) {
        const Json sample = Json::parse(text);
        for (const auto& [key, value] : sample.items()) {
            for (const Json& kind : kinds) {
                // A fresh copy for each kind keeps the breakages apart and leaves the sample
                // untouched while its items are being walked. Product's 18 members and 5 kinds
                // make 90 decodes.
                Json broken = sample;
                broken[key] = kind;
                // Names the case in a failure, for example "Product.costPrice = [1]", since one
                // test function covers all the combinations.
                const QByteArray where = QByteArray(record) + "." + key.c_str() + " = " +
                                         QByteArray::fromStdString(kind.dump());
                // A normal return and a RecordTypeError both count as a pass, hence the empty
                // handler. Handlers are tried in order, so the expected error is sorted out before
                // the general one.
                try {
                    decoders().value(record)(broken);
                } catch (const RecordTypeError&) {
                } catch (const std::exception& error) {
                    QFAIL(where + ": " + error.what());
                }
            }
        }
    }
}

void RecordsTest::longTextsAreCutButPicturesKeptWhole() {
    // The limit counts UTF-8 bytes, and "é" takes two of them. The limit less 2 plus "é" fills it
    // exactly and is kept; the limit less 1 plus "é" is one byte over, with the limit falling in
    // the middle of the "é". The whole letter is then dropped and an ellipsis put at the end.
    const std::string atTheLimit = std::string(kLongestServiceText - 2, 'a') + "é";
    const std::string oneByteOver = std::string(kLongestServiceText - 1, 'a') + "é";
    // The prefix is 22 characters long, so the picture is 22 bytes over the limit. It must still
    // arrive whole, because a shortened base64 text would no longer be the same image.
    const std::string picture = "data:image/png;base64," + std::string(kLongestServiceText, 'A');
    const Product product = Product::fromJson(Json{
        {"id", "p"}, {"name", atTheLimit}, {"batchNumber", oneByteOver}, {"imageUrl", picture}});
    QCOMPARE(product.name, QString::fromStdString(atTheLimit));
    // The cut never splits a character.
    QCOMPARE(*product.batchNumber, QString(kLongestServiceText - 1, 'a') + QChar(0x2026));
    // The picture is plain ASCII, so its count of bytes equals the count of UTF-16 units in the
    // QString.
    QCOMPARE(product.imageUrl->size(), qsizetype(picture.size()));
}

// Decoding needs no window, so this main starts a core application without the GUI. The moc file
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(RecordsTest)
#include "test_records.moc"
