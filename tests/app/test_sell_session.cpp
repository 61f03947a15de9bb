// The sell screen's state and steps without any widget, against the real service: codes found
// in the loaded list or at the service, and a held sale resumed, charged and its receipt closed.

#include "api/api_client.h"
#include "sell_fixture.h"
#include "sessions/sell_session.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

class SellSessionTest : public QObject {
    Q_OBJECT

private slots:
    void codesMatchLocallyThenAtTheService();
    void aHeldSaleComesBackAndIsChargedOnce();
};

namespace {

/// A session on the fixture's till, with its lists loaded.
struct Till {
    explicit Till(SellFixture& fixture)
        : f(fixture)
        , session(f.state) {
        session.load();
    }
    // Requests still on their way would never resume once the client is gone.
    ~Till() {
        if (!QTest::qWaitFor([this] { return idle(); }, 10000))
            qWarning("requests were still running at the end");
    }

    bool idle() const {
        return !session.isLoading() && f.state.api()->findChildren<QNetworkReply*>().isEmpty();
    }
    bool loaded(std::size_t products) const {
        return QTest::qWaitFor([&] { return session.catalogue().size() == products && idle(); },
                               10000);
    }
    qint64 quantityOf(const std::string& productId) const {
        for (const CartLine& line : session.cart().lines())
            if (line.product.id.toStdString() == productId)
                return line.quantity;
        return 0;
    }

    SellFixture& f;
    SellSession session;
};

} // namespace

void SellSessionTest::codesMatchLocallyThenAtTheService() {
    SellFixture f;
    const std::string local = f.addProduct({.name = "Malt drink", .barcode = "11110000"});
    Till till(f);
    QVERIFY(till.loaded(1));
    QSignalSpy added(&till.session, &SellSession::codeAdded);

    // Gone from the service, still in the loaded list: only a local match can add it.
    f.removeProduct(local);
    till.session.submitBarcode(" 11110000 ");
    QCOMPARE(till.quantityOf(local), 1);
    QCOMPARE(added.count(), 1);

    // Known only to the service: added from its answer; the loaded list stays as it was.
    const std::string remote = f.addProduct({.name = "New stock", .barcode = "22220000"});
    till.session.submitBarcode("22220000");
    QTRY_COMPARE(till.quantityOf(remote), 1);
    QCOMPARE(added.count(), 2);
    QCOMPARE(till.session.catalogue().size(), std::size_t(1));
    QVERIFY(!till.session.notFoundBarcode());

    // Known nowhere: the banner's code, and the entry keeps it.
    till.session.submitBarcode("99990001");
    QTRY_COMPARE(till.session.notFoundBarcode(), std::optional<QString>("99990001"));
    QCOMPARE(added.count(), 2);
}

// The session stays busy from the charge until the receipt is closed, then loads the lists.
void SellSessionTest::aHeldSaleComesBackAndIsChargedOnce() {
    SellFixture f;
    const std::string kept = f.addProduct({.name = "Malt drink", .barcode = "11110000"});
    const std::string gone = f.addProduct({.name = "Tonic water", .barcode = "22220000"});
    Till till(f);
    QVERIFY(till.loaded(2));
    till.session.submitBarcode("11110000");
    till.session.submitBarcode("22220000");
    QVERIFY(till.session.canHold());
    till.session.hold("Counter 2");
    QTRY_COMPARE(till.session.heldCount(), 1);
    QVERIFY(till.session.cart().isEmpty());
    QVERIFY(!till.session.canHold());

    // One of its products sells out meanwhile; the other line comes back.
    f.changeProduct(gone, {.name = "Tonic water", .barcode = "22220000", .stock = 0});
    QSignalSpy listed(&till.session, &SellSession::heldSalesListed);
    till.session.listHeldSales();
    QTRY_COMPARE(listed.count(), 1);
    till.session.resume(listed.front().front().value<QList<HeldSale>>().front());
    QCOMPARE(till.session.cart().lines().size(), std::size_t(1));
    QCOMPARE(till.quantityOf(kept), 1);
    QCOMPARE(till.session.error(),
             std::optional<QString>("1 item(s) from this held sale are no longer available and "
                                    "were left out."));
    QVERIFY(till.session.cart().resumedHeldSaleId);

    QSignalSpy charged(&till.session, &SellSession::saleCharged);
    till.session.cart().tenderedInput = "100";
    till.session.charge();
    QTRY_COMPARE(charged.count(), 1);
    QVERIFY(till.session.isBusy());
    QVERIFY(till.session.cart().isEmpty());
    QVERIFY(!till.session.cart().resumedHeldSaleId);
    // While busy a charge is ignored: the empty cart would be refused otherwise.
    till.session.charge();

    till.session.receiptClosed();
    QTRY_VERIFY(!till.session.isBusy());
    QCOMPARE(charged.count(), 1);
    QCOMPARE(till.session.heldCount(), 0);
    QCOMPARE(till.session.catalogue().findById(QString::fromStdString(kept))->stockQty, 9.0);
    QVERIFY(awaitTask(f.state.api()->listHeldSales()).at("heldSales").empty());
    QVERIFY(!till.session.error());
}

QTEST_GUILESS_MAIN(SellSessionTest)
#include "test_sell_session.moc"
