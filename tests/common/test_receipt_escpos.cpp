// The receipt print job compared byte for byte: the frame every job has, the lines a receipt
// record gives, and the currency and character rules that keep the bytes plain ASCII; then the
// reprint's copy, the refund slip of a return, a split payment's parts and the shift report.

#include "common/receipt_escpos.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using brisklane::buildReceiptEscPos;
using brisklane::buildRefundSlipEscPos;
using brisklane::buildShiftSummaryEscPos;
using brisklane::printSafeCurrency;
using brisklane::toPrinterSafeBytes;
using Json = nlohmann::ordered_json;

namespace {

const std::string kStart = "\x1b\x40";
// The length is given because the bytes include zeros; without it the string would end at the
// first zero, after two bytes.
const std::string kEnd("\x1d\x56\x00\x1b\x70\x00\x19\xfa", 8);
// The first three bytes of kEnd. Jobs that must leave the cash drawer shut end with these alone.
const std::string kCutOnly("\x1d\x56\x00", 3);
const std::string kRule = "--------------------------------\n";

// The text between the initialise and the cut, or a failure when the frame is wrong.
std::string textOf(const std::string& job) {
    // Fatal ASSERT macros cannot be used in a function that returns a value, so a wrong frame is
    // recorded as a failure and the test goes on.
    EXPECT_GE(job.size(), kStart.size() + kEnd.size());
    EXPECT_EQ(job.substr(0, 2), kStart);
    EXPECT_EQ(job.substr(job.size() - 8), kEnd);
    // Takes off the two bytes of the start and the eight of the end. This fits only jobs that end
    // in kEnd; tests of cut-only jobs compare or search the whole job instead.
    return job.substr(2, job.size() - 10);
}

// The sale that the receipt tests start from, parsed anew on each call so that one test's changes
// never reach another. Its figures agree: 200 plus 15 VAT is 215, and 500 tendered leaves 285
// change. Whole and decimal numbers are mixed, and missing contacts appear both as null and as an
// empty string, so each of these forms is exercised.
Json waterSale() {
    return Json::parse(R"({
        "items": [{"productId": "p1", "name": "Water 50cl", "quantity": 2, "unitPrice": 100,
                   "lineTotal": 200}],
        "subtotal": 200, "discountAmount": 0, "appliedDiscountRule": null, "taxAmount": 15.0,
        "consumptionCharge": 0, "total": 215, "paymentMethod": "CASH", "amountTendered": 500,
        "changeDue": 285, "transferBank": null, "cashierName": "Ada Obi", "deviceId": "till-1",
        "createdAt": "2026-12-15T10:30:00.000+01:00", "tenantName": "Corner Shop",
        "businessName": "Corner Shop", "companyPhone": "0803 555 0100", "companyEmail": null,
        "companyWebsite": "", "returnPolicy": null, "currencySymbol": "₦"})");
}

} // namespace

TEST(ReceiptEscPos, WorkedExampleByteForByte) {
    // What is missing here is checked too: the null e-mail, the empty website, the null return
    // policy, the zero discount and the zero consumption charge leave no line and no gap. The
    // naira sign is printed as "NGN " because the job holds only ASCII.
    const std::string expected = kStart +
                                 "Corner Shop\n"
                                 "Tel: 0803 555 0100\n"
                                 "2026-12-15T10:30:00.000+01:00\n"
                                 "Device: till-1\n" +
                                 kRule + "2 x Water 50cl  NGN 200.00\n" + kRule +
                                 "Subtotal: NGN 200.00\n"
                                 "VAT: NGN 15.00\n"
                                 "Total: NGN 215.00\n"
                                 "Tendered: NGN 500.00\n"
                                 "Change: NGN 285.00\n"
                                 "Cashier: Ada Obi\n" +
                                 kRule + "Powered by Brisklane\n\n\n" + kEnd;
    EXPECT_EQ(buildReceiptEscPos(waterSale()), expected);
}

TEST(ReceiptEscPos, RecordsGiveTheirLines) {
    struct Case {
        const char* what;
        Json changes; // merged into the water sale; null removes a key
        std::string text;
    };
    // "Corner Shop" is 11 characters long, so the cases that change the shop's name put their own
    // in front of head.substr(11), which begins at the line break.
    const std::string head = "Corner Shop\nTel: 0803 555 0100\n2026-12-15T10:30:00.000+01:00\n"
                             "Device: till-1\n";
    const std::string line = "2 x Water 50cl  NGN 200.00\n";
    // Kept apart from the totals because the card and transfer cases, and the one without a
    // payment method, do not print it. Their records still hold the 500 and the 285, so it is the
    // method that decides, not the presence of the amounts.
    const std::string cash = "Tendered: NGN 500.00\nChange: NGN 285.00\n";
    const std::string foot = "Cashier: Ada Obi\n" + kRule + "Powered by Brisklane\n\n\n";
    const std::string totals = "Subtotal: NGN 200.00\nVAT: NGN 15.00\nTotal: NGN 215.00\n";
    // The builder prints the record's figures and does not work them out again: with a discount of
    // 150 the total still reads 215. Amounts get two decimals, while a quantity prints as its JSON
    // number stands, so 2 stays "2", 2.0 stays "2.0" and 1.5 stays "1.5". The discount goes
    // between subtotal and VAT, and the consumption charge between VAT and total.
    const std::vector<Case> cases{
        {"no items: two rules next to each other",
         {{"items", nullptr}},
         head + kRule + kRule + totals + cash + foot},
        {"empty tenant name falls back to the business name",
         {{"tenantName", ""}, {"businessName", "Shop B"}},
         "Shop B" + head.substr(11) + kRule + line + kRule + totals + cash + foot},
        {"neither name reads Brisklane",
         {{"tenantName", nullptr}, {"businessName", nullptr}},
         "Brisklane" + head.substr(11) + kRule + line + kRule + totals + cash + foot},
        {"no createdAt prints an empty line, contacts and device in order",
         {{"createdAt", nullptr},
          {"deviceId", nullptr},
          {"companyEmail", "hi@shop.test"},
          {"companyWebsite", "shop.test"}},
         "Corner Shop\nTel: 0803 555 0100\nhi@shop.test\nshop.test\n\n" + kRule + line + kRule +
             totals + cash + foot},
        {"a sale kept on the till while offline says so above its cashier",
         {{"offline", true}},
         head + kRule + line + kRule + totals + cash +
             "OFFLINE SALE - confirmed when the till reconnects\n" + foot},
        {"a sale the service confirmed says nothing of it",
         {{"offline", false}},
         head + kRule + line + kRule + totals + cash + foot},
        {"a zero discount prints no line even with a rule named",
         {{"appliedDiscountRule", "Weekend promo"}},
         head + kRule + line + kRule + totals + cash + foot},
        {"a discount names its rule",
         {{"discountAmount", 150}, {"appliedDiscountRule", "Weekend promo"}},
         head + kRule + line + kRule + "Subtotal: NGN 200.00\n" +
             "Discount (Weekend promo): -NGN 150.00\nVAT: NGN 15.00\nTotal: NGN 215.00\n" + cash +
             foot},
        {"a discount without a rule",
         {{"discountAmount", 12.5}},
         head + kRule + line + kRule +
             "Subtotal: NGN 200.00\nDiscount: -NGN 12.50\nVAT: NGN 15.00\nTotal: NGN 215.00\n" +
             cash + foot},
        {"a card sale with a consumption charge and a decimal quantity",
         {{"paymentMethod", "CARD"},
          {"consumptionCharge", 7.5},
          {"items", Json::parse(R"([{"name": "Rice", "quantity": 1.5, "lineTotal": 1988.75}])")}},
         head + kRule + "1.5 x Rice  NGN 1988.75\n" + kRule +
             "Subtotal: NGN 200.00\nVAT: NGN 15.00\nConsumption charge: NGN 7.50\n"
             "Total: NGN 215.00\n" +
             foot},
        {"a transfer names its bank; absent amounts print 0.00",
         {{"paymentMethod", "TRANSFER"},
          {"transferBank", "GTBank"},
          {"taxAmount", nullptr},
          {"items", Json::parse(R"([{"name": "Tea", "quantity": 2.0}])")}},
         head + kRule + "2.0 x Tea  NGN 0.00\n" + kRule +
             "Subtotal: NGN 200.00\nVAT: NGN 0.00\nTotal: NGN 215.00\nBank: GTBank\n" + foot},
        {"a dollar sign has no space; accents and dashes become ?",
         {{"currencySymbol", "$"},
          {"cashierName", "Zoë"},
          {"returnPolicy", "Returns within 7 days — with receipt"}},
         head + kRule + "2 x Water 50cl  $200.00\n" + kRule +
             "Subtotal: $200.00\nVAT: $15.00\nTotal: $215.00\nTendered: $500.00\n"
             "Change: $285.00\nCashier: Zo?\n" +
             kRule + "Returns within 7 days ? with receipt\n" + kRule +
             "Powered by Brisklane\n\n\n"},
        {"an absent cashier prints an empty name",
         {{"cashierName", nullptr}, {"paymentMethod", nullptr}},
         head + kRule + line + kRule + totals + "Cashier: \n" + kRule +
             "Powered by Brisklane\n\n\n"},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, including those raised inside textOf, which does
        // not know which case it serves.
        SCOPED_TRACE(c.what);
        Json record = waterSale();
        // A merge patch replaces arrays whole, so a case that changes the items must give the full
        // list. Since null removes the key, the null cases test a missing key, not a key holding
        // null.
        record.merge_patch(c.changes);
        // textOf also checks the ending, so the card and transfer receipts are held to the same
        // full kEnd as a cash one; unlike a refund slip, a first receipt does not vary its ending
        // by method.
        EXPECT_EQ(textOf(buildReceiptEscPos(record)), c.text);
    }
}

TEST(ReceiptEscPos, AnAmountThatIsNotANumberFailsTheBuild) {
    // The text "215" reads as a number but is still refused, since an amount must be a JSON
    // number. That differs from an absent amount, which prints as 0.00.
    for (const char* key : {"total", "subtotal", "taxAmount"}) {
        Json record = waterSale();
        record[key] = "215";
        EXPECT_THROW(buildReceiptEscPos(record), std::invalid_argument) << key;
    }
    Json record = waterSale();
    // The same rule reaches the amounts inside the items, not only those at the top of the record.
    record["items"][0]["lineTotal"] = Json::object();
    EXPECT_THROW(buildReceiptEscPos(record), std::invalid_argument);
}

TEST(ReceiptEscPos, CurrencyTextIsPlainAscii) {
    // Known symbols become a currency code with a space after it, and plain ASCII passes
    // unchanged, including the space that "R$ " brings along. In other texts the non-ASCII
    // characters are dropped, so "C₵x" gives "Cx"; if nothing remains, as with "₹" or an empty
    // text, the result is "NGN ".
    const std::vector<std::pair<std::string, std::string>> table{
        {"₦", "NGN "},  {"£", "GBP "},  {"€", "EUR "}, {"GH₵", "GHS "}, {"$", "$"},
        {"KSh", "KSh"}, {"R$ ", "R$ "}, {"₹", "NGN "}, {"", "NGN "},    {"C₵x", "Cx"},
    };
    for (const auto& [symbol, printed] : table)
        EXPECT_EQ(printSafeCurrency(symbol), printed) << symbol;
    Json record = waterSale();
    // A record without the key must print like one with an empty symbol, not fail.
    record.erase("currencySymbol");
    EXPECT_NE(buildReceiptEscPos(record).find("Total: NGN 215.00\n"), std::string::npos);
}

TEST(ReceiptEscPos, EveryCodePointIsOneByte) {
    // One question mark stands for one code point, not for one byte: é takes two bytes in UTF-8,
    // the dash and € three and the emoji four, yet each gives a single mark.
    EXPECT_EQ(toPrinterSafeBytes("Café – 2€ 😀!"), "Caf? ? 2? ?!");
    // Tab, line feed and 0x7f lie within ASCII, so they pass through unchanged.
    EXPECT_EQ(toPrinterSafeBytes(std::string("tab\tnew\nline\x7f", 13)),
              std::string("tab\tnew\nline\x7f", 13));
}

TEST(ReceiptEscPos, AReprintSaysCopyUnderTheHeaderAndLeavesTheDrawerShut) {
    Json record = waterSale();
    // This flag alone makes the difference: it adds the COPY line between the contacts and the
    // date, and it shortens the ending to the cut. The rest of the receipt must stay as in the
    // first print.
    record["copy"] = true;
    const std::string expected = kStart +
                                 "Corner Shop\n"
                                 "Tel: 0803 555 0100\n"
                                 "COPY\n"
                                 "2026-12-15T10:30:00.000+01:00\n"
                                 "Device: till-1\n" +
                                 kRule + "2 x Water 50cl  NGN 200.00\n" + kRule +
                                 "Subtotal: NGN 200.00\n"
                                 "VAT: NGN 15.00\n"
                                 "Total: NGN 215.00\n"
                                 "Tendered: NGN 500.00\n"
                                 "Change: NGN 285.00\n"
                                 "Cashier: Ada Obi\n" +
                                 kRule + "Powered by Brisklane\n\n\n" + kCutOnly;
    EXPECT_EQ(buildReceiptEscPos(record), expected);
}

TEST(RefundSlipEscPos, AReturnPrintsItsOwnSlipAndOnlyCashOpensTheDrawer) {
    // The slip is built from two records. The sale gives the shop's header, its own date and id
    // and the currency; the return gives the items, the refund amounts, the method and the reason.
    Json sale = waterSale();
    sale["id"] = "sale-1";
    const Json cashReturn = Json::parse(R"({
        "id": "return-1", "saleId": "sale-1",
        "items": [{"productId": "p1", "name": "Water 50cl", "quantity": 1, "unitPrice": 100,
                   "refund": 107.5, "restock": true},
                  {"productId": "p2", "name": "Peak Milk 400g", "quantity": 2, "unitPrice": 450,
                   "refund": 967.5, "restock": false}],
        "refundTotal": 1075, "refundMethod": "CASH", "reason": "DAMAGED", "note": null,
        "createdAt": "2026-12-16T09:05:00+01:00",
        "cashier": {"name": "Ada Obi", "staffCode": "BL-0001"}})");
    // The lines show each item's refund and not its unit price, and 107.50 plus 967.50 make the
    // 1075.00 below. The restock flag leaves no trace on the slip.
    const std::string head = "Corner Shop\n"
                             "Tel: 0803 555 0100\n"
                             "REFUND\n"
                             "Sale: 2026-12-15T10:30:00.000+01:00\n"
                             "Sale id: sale-1\n"
                             "Refunded: 2026-12-16T09:05:00+01:00\n" +
                             kRule +
                             "1 x Water 50cl  NGN 107.50\n"
                             "2 x Peak Milk 400g  NGN 967.50\n" +
                             kRule + "Refund total: NGN 1075.00\n";
    const std::string foot = "Cashier: Ada Obi\n" + kRule + "Powered by Brisklane\n\n\n";
    // With a null note the reason is followed directly by the cashier. The whole job is compared,
    // because the ending is part of what differs between the methods.
    EXPECT_EQ(buildRefundSlipEscPos(sale, cashReturn),
              kStart + head + "Refund method: CASH\nReason: DAMAGED\n" + foot + kEnd);

    // The sale itself stays a cash sale; only the return's method changes, and that alone decides
    // whether the job ends with the drawer bytes.
    Json cardReturn = cashReturn;
    cardReturn["refundMethod"] = "CARD";
    cardReturn["reason"] = "WRONG_ITEM";
    cardReturn["note"] = "Wanted the 1 litre one";
    EXPECT_EQ(buildRefundSlipEscPos(sale, cardReturn),
              kStart + head +
                  "Refund method: CARD\nReason: WRONG_ITEM\nNote: Wanted the 1 litre one\n" + foot +
                  kCutOnly);

    // Starts from the return that was built without trouble above, so only the total given as text
    // can cause the throw.
    Json bad = cashReturn;
    bad["refundTotal"] = "1075";
    EXPECT_THROW(buildRefundSlipEscPos(sale, bad), std::invalid_argument);
}

TEST(ReceiptEscPos, ASplitSaleListsItsPartsUnderTheTotalAndTheChangeOnItsCashPart) {
    Json split = waterSale();
    split["paymentMethod"] = "SPLIT";
    // The cash part is 85, so 100 tendered leaves 15 change: the tendered amount is set against
    // the cash part and not against the total. The three parts, 85, 100 and 30, make up the 215.
    split["amountTendered"] = 100;
    split["changeDue"] = 15;
    split["payments"] = Json::parse(R"([
        {"method": "CASH", "amount": 85, "transferBank": null},
        {"method": "CARD", "amount": 100, "transferBank": null},
        {"method": "TRANSFER", "amount": 30, "transferBank": "GTBank"}])");
    const std::string totals = "Total: NGN 215.00\n"
                               "Split payment:\n"
                               "Cash: NGN 85.00\n"
                               "Card: NGN 100.00\n"
                               "Transfer (GTBank): NGN 30.00\n"
                               "Tendered: NGN 100.00\n"
                               "Change: NGN 15.00\n"
                               "Cashier: Ada Obi\n";
    // Looks for one unbroken block from the total to the cashier, which fixes the order of the
    // lines and allows nothing between them.
    EXPECT_NE(textOf(buildReceiptEscPos(split)).find(totals), std::string::npos)
        << textOf(buildReceiptEscPos(split));

    // No cash part: nothing was tendered, so no tendered or change line.
    split["amountTendered"] = nullptr;
    split["changeDue"] = nullptr;
    // These parts have no transferBank key, so the transfer prints without brackets, where the one
    // above names its bank.
    split["payments"] = Json::parse(R"([{"method": "CARD", "amount": 115},
                                        {"method": "TRANSFER", "amount": 100}])");
    const std::string text = textOf(buildReceiptEscPos(split));
    // The searched text runs on to "Cashier: ", so a tendered or change line slipping in before it
    // would make the search fail.
    EXPECT_NE(text.find("Split payment:\nCard: NGN 115.00\nTransfer: NGN 100.00\nCashier: "),
              std::string::npos)
        << text;

    // The amounts of the parts follow the number rule as well, even when the sale's own total is a
    // proper number.
    split["payments"][0]["amount"] = "115";
    EXPECT_THROW(buildReceiptEscPos(split), std::invalid_argument);
}

TEST(ShiftSummaryEscPos, TheCloseAnswerPrintsTheShiftReportByteForByte) {
    // The figures agree with each other. Expected cash is the float of 5000 plus 1988.75 cash
    // sales, less 100 refunded, plus 1000 paid in, less 250.50 paid out, which gives 7638.25; the
    // counted 7600 falls short of that by 38.25. Keep them in step when changing one.
    Json shift = Json::parse(R"({
        "id": "s1", "status": "CLOSED", "terminalId": "till-2",
        "openedAt": "2026-12-15T08:00:00+01:00", "closedAt": "2026-12-15T17:30:00+01:00",
        "openedBy": {"id": "a1", "name": "Ada Obi", "staffCode": "EMP-1"},
        "closedBy": {"id": "a1", "name": "Ada Obi", "staffCode": "EMP-1"},
        "openingFloat": 5000, "cashIn": 1000, "cashOut": 250.5, "movements": [],
        "totals": {"CASH": 1988.75, "CARD": 300, "TRANSFER": 0.0}, "salesCount": 4,
        "salesTotal": 2288.75, "refunds": {"CASH": 100, "CARD": 0, "TRANSFER": 0},
        "refundTotal": 100, "returnCount": 1, "voidCount": 1, "expectedCash": 7638.25,
        "countedCash": 7600, "difference": -38.25, "note": "Short: a torn note",
        "businessName": "Corner Shop", "currencySymbol": "₦"})");
    // Opener and closer are the same person, so one cashier line serves for both. Zero amounts
    // still get their lines here, unlike a zero discount on a receipt, while salesTotal and
    // refundTotal get none. The minus sign follows the currency, as in "NGN -38.25", whereas a
    // receipt's discount puts it in front. The job ends with the cut alone.
    const std::string expected = kStart +
                                 "Corner Shop\n"
                                 "SHIFT REPORT\n"
                                 "Till: till-2\n"
                                 "Cashier: Ada Obi\n"
                                 "Opened: 2026-12-15T08:00:00+01:00\n"
                                 "Closed: 2026-12-15T17:30:00+01:00\n" +
                                 kRule +
                                 "Opening float: NGN 5000.00\n"
                                 "Sales: 4\n"
                                 "Cash sales: NGN 1988.75\n"
                                 "Card sales: NGN 300.00\n"
                                 "Transfer sales: NGN 0.00\n"
                                 "Refunds: 1\n"
                                 "Cash refunds: NGN 100.00\n"
                                 "Card refunds: NGN 0.00\n"
                                 "Transfer refunds: NGN 0.00\n"
                                 "Voided sales: 1\n"
                                 "Cash in: NGN 1000.00\n"
                                 "Cash out: NGN 250.50\n" +
                                 kRule +
                                 "Expected cash: NGN 7638.25\n"
                                 "Counted cash: NGN 7600.00\n"
                                 "Difference: NGN -38.25\n"
                                 "Note: Short: a torn note\n" +
                                 kRule + "Powered by Brisklane\n\n\n" + kCutOnly;
    EXPECT_EQ(buildShiftSummaryEscPos(shift), expected);

    // A manager who closed another's shift is named; no note, no note line.
    shift["closedBy"] = {{"id", "m1"}, {"name", "Bola Manager"}, {"staffCode", nullptr}};
    shift["note"] = nullptr;
    const std::string job = buildShiftSummaryEscPos(shift);
    // Searching for both lines together also checks that the closer's name comes directly after
    // the closing time.
    EXPECT_NE(job.find("Closed: 2026-12-15T17:30:00+01:00\nClosed by: Bola Manager\n"),
              std::string::npos);
    // Even the label must be gone, so the search covers the whole job.
    EXPECT_EQ(job.find("Note:"), std::string::npos);

    // Counted cash given as text must stop the report, as wrong amounts do for receipts and refund
    // slips.
    shift["countedCash"] = "7600";
    EXPECT_THROW(buildShiftSummaryEscPos(shift), std::invalid_argument);
}
