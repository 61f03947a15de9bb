// The return form without widgets: what is left of each line after earlier returns, the refund
// it shows (the service's, to the cent), its checks and the body it sends.

#include "api/json.h"
#include "models/return_form.h"
#include "models/sale_record.h"

#include <QtTest>

using namespace brisklane;

namespace {

// A sale as the sales list gives it: "lines" are [productId, quantity, unitPrice] and "returns"
// the units of each product that earlier returns took back, with their refunds.
SaleRecord saleOf(const std::string& amounts, const std::string& lines,
                  const std::string& returns = "[]") {
    // The amounts are spliced in as bare JSON members, without braces or a trailing comma. They
    // can't be empty, because the comma before them would then leave invalid JSON.
    Json sale =
        Json::parse(R"({"id":"s1","paymentMethod":"CARD","status":"COMPLETED",)" + amounts + "}");
    sale["items"] = Json::array();
    // The product id doubles as the name, which is why the expected messages can quote “soap”.
    for (const Json& line : Json::parse(lines))
        sale["items"].push_back({{"productId", line[0]},
                                 {"name", line[0]},
                                 {"quantity", line[1]},
                                 {"unitPrice", line[2]},
                                 {"lineTotal", line[1].get<double>() * line[2].get<double>()}});
    sale["returns"] = Json::array();
    double refunded = 0;
    // Each triple becomes a return of its own with a single item. Its last number is the refund
    // for the whole return, not for one unit: ["soap",3,300] is 300 for all three.
    for (const Json& back : Json::parse(returns)) {
        sale["returns"].push_back(
            {{"id", "r"},
             {"items", {{{"productId", back[0]}, {"name", back[0]}, {"quantity", back[1]}}}},
             {"refundTotal", back[2]}});
        refunded += back[2].get<double>();
    }
    // The sale's refunded total is the sum over the returns built above, so the two can't
    // disagree: two returns of 96.67 give 193.34.
    sale["refundedTotal"] = refunded;
    return SaleRecord::fromJson(sale);
}

// Sets the quantities by line position on a copy, so the caller's form keeps its own. The list
// must not be longer than the form's lines; lines past its end keep the quantity they had.
ReturnForm choose(ReturnForm form, const QList<int>& quantities) {
    for (qsizetype i = 0; i < quantities.size(); ++i)
        form.lines[i].quantity = quantities[i];
    return form;
}

QList<double> leftOf(const ReturnForm& form) {
    QList<double> left;
    for (const ReturnFormLine& line : form.lines)
        left.push_back(line.left);
    return left;
}

} // namespace

// Qt Test runs the private slots and pairs each one with the _data slot of the same name, running
// it once for every row. Renaming one of a pair means renaming the other.
class ReturnFormTest : public QObject {
    Q_OBJECT

private slots:
    void whatIsLeftAndTheRefund_data();
    void whatIsLeftAndTheRefund();
    void checksWhatWasChosen_data();
    void checksWhatWasChosen();
    void sendsTheChosenLinesAndStartsWithTheSalesMethod();
};

void ReturnFormTest::whatIsLeftAndTheRefund_data() {
    QTest::addColumn<QString>("amounts");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("returns");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<double>>("left");
    QTest::addColumn<double>("refund");
    // 250 of 1,000 of goods is a quarter of the 900 paid.
    QTest::newRow("a discount comes back in proportion")
        << R"("subtotal":1000,"discountAmount":100,"total":900)"
        << R"([["soap",4,250]])"
        << "[]" << QList<int>{1} << QList<double>{4} << 225.0;
    // 333.33 / 999.99 x 1,074.99 = 358.3299…
    QTest::newRow("VAT comes back as charged, rounded to the cent")
        << R"("subtotal":999.99,"taxAmount":75,"total":1074.99)"
        << R"([["rice",3,333.33]])"
        << "[]" << QList<int>{1} << QList<double>{3} << 358.33;
    // Half of the goods go back, 500 of 1,000, and one soup and one tea stay out. The 50 charge is
    // therefore left out of the refund, which is 500 and not 525.
    QTest::newRow("the consumption charge stays while goods are out")
        << R"("subtotal":1000,"consumptionCharge":50,"total":1050)"
        << R"([["soup",2,250],["tea",2,250]])"
        << "[]" << QList<int>{1, 1} << QList<double>{2, 2} << 500.0;
    // Same sale, but the earlier returns already took one of each and refunded 500. These are the
    // last units, so the refund is all that remains: 1,050 - 500 = 550.
    QTest::newRow("and comes back with the last of them")
        << R"("subtotal":1000,"consumptionCharge":50,"total":1050)"
        << R"([["soup",2,250],["tea",2,250]])"
        << R"([["soup",1,250],["tea",1,250]])" << QList<int>{1, 1} << QList<double>{1, 1} << 550.0;
    // Two earlier returns refunded 96.67 each of the 290 paid for three.
    QTest::newRow("the last part refunds exactly what is left")
        << R"("subtotal":300,"discountAmount":10,"total":290)"
        << R"([["soap",3,100]])"
        << R"([["soap",1,96.67],["soap",1,96.67]])" << QList<int>{1} << QList<double>{1} << 96.66;
    // Three soaps came back: two use up the first line and the third comes off the last line,
    // leaving 0, 1 and 1. The rice between them is untouched.
    QTest::newRow("units come back off a product's lines in line order")
        << R"("subtotal":500,"total":500)"
        << R"([["soap",2,100],["rice",1,100],["soap",2,100]])"
        << R"([["soap",3,300]])" << QList<int>{0, 1, 0} << QList<double>{0, 1, 1} << 100.0;
    // With a subtotal of zero a plain proportion would be 0 / 0, so this row pins the refund to 0.
    QTest::newRow("a free sale refunds nothing")
        << R"("subtotal":0,"total":0)"
        << R"([["sample",2,0]])"
        << "[]" << QList<int>{2} << QList<double>{2} << 0.0;
    QTest::newRow("nothing chosen refunds nothing")
        << R"("subtotal":1000,"total":1000)"
        << R"([["soap",4,250]])"
        << "[]" << QList<int>{0} << QList<double>{4} << 0.0;
}

void ReturnFormTest::whatIsLeftAndTheRefund() {
    QFETCH(QString, amounts);
    QFETCH(QString, lines);
    QFETCH(QString, returns);
    QFETCH(QList<int>, chosen);
    QFETCH(QList<double>, left);
    QFETCH(double, refund);
    const ReturnForm form = ReturnForm::forSale(
        saleOf(amounts.toStdString(), lines.toStdString(), returns.toStdString()));
    // Compared before anything is chosen, so this covers only what the earlier returns left. A
    // failure here ends the row without checking the refund.
    QCOMPARE(leftOf(form), left);
    QCOMPARE(choose(form, chosen).refund(), refund);
}

void ReturnFormTest::checksWhatWasChosen_data() {
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing chosen") << QList<int>{0, 0} << "DAMAGED"
                                    << ""
                                    << "Choose at least one item to return.";
    // Two soaps were sold and one came back, so asking for two is one too many.
    QTest::newRow("above what is left after the earlier return")
        << QList<int>{2, 0} << "DAMAGED"
        << ""
        << "You can return at most 1 of “soap”.";
    // A note of spaces alone counts as no note.
    QTest::newRow("other without a note") << QList<int>{1, 0} << "OTHER"
                                          << "  "
                                          << "Add a note to say why the goods came back.";
    QTest::newRow("other with a note") << QList<int>{1, 1} << "OTHER"
                                       << "Seal broken"
                                       << "";
    // Choosing exactly what is left, one soap and two rice, is allowed, and a reason other than
    // OTHER needs no note.
    QTest::newRow("all that is left") << QList<int>{1, 2} << "WRONG_ITEM"
                                      << ""
                                      << "";
}

void ReturnFormTest::checksWhatWasChosen() {
    QFETCH(QList<int>, chosen);
    QFETCH(QString, reason);
    QFETCH(QString, note);
    QFETCH(QString, error);
    // Every row uses this sale: after the earlier returns, one of two soaps and two of three rice
    // are left.
    ReturnForm form = choose(ReturnForm::forSale(saleOf(R"("subtotal":500,"total":500)",
                                                        R"([["soap",2,100],["rice",3,100]])",
                                                        R"([["soap",1,100],["rice",1,100]])")),
                             chosen);
    form.reason = reason;
    form.note = note;
    // No error becomes an empty string, so rows with an empty "error" expect the form to pass.
    QCOMPARE(form.validationError().value_or(QString()), error);
}

void ReturnFormTest::sendsTheChosenLinesAndStartsWithTheSalesMethod() {
    ReturnForm form = ReturnForm::forSale(
        saleOf(R"("subtotal":500,"total":500)", R"([["soap",2,100],["rice",3,100]])"));
    QCOMPARE(form.refundMethod, QString("CARD"));
    QCOMPARE(form.reason, QString("CHANGED_MIND"));
    QVERIFY(form.lines[0].restock && form.lines[1].restock);
    // The soap stays at 0 and must be missing from the body below, not sent with a zero quantity.
    form = choose(form, {0, 2});
    form.lines[1].restock = false;
    form.reason = "OTHER";
    form.note = "  Seal broken ";
    // The note is expected trimmed. The line break inside the raw string falls between JSON
    // tokens, so it doesn't affect the comparison.
    QCOMPARE(form.body(), Json::parse(R"({"items":[{"productId":"rice","quantity":2,
        "restock":false}],"reason":"OTHER","note":"Seal broken","refundMethod":"CARD"})"));
    // A blank note reads back as null, not as an empty string. The reason is still OTHER, which
    // validationError() would turn down, so body() is expected to work without that check having
    // passed.
    form.note = " ";
    QCOMPARE(form.body()["note"], Json(nullptr));

    // A split sale is refunded in cash unless the user picks another method.
    Json split = Json::parse(R"({"id":"s2","paymentMethod":"SPLIT","items":[]})");
    QCOMPARE(ReturnForm::forSale(SaleRecord::fromJson(split)).refundMethod, QString("CASH"));
}

// The form has no widgets, so the test runs without a GUI application or a display. The moc
// include after it is needed because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_GUILESS_MAIN(ReturnFormTest)
#include "test_return_form.moc"
