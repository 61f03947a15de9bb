// The printers list: the default printer first, then by name, with nulls where a kind of
// printer has no host, port or address.

#include "service_fixture.h"

using namespace brisklane::testing;

TEST(Printers, ListShowsTheDefaultFirstThenByName) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    EXPECT_EQ(api.get("/api/printers", owner).body, Json({{"printers", Json::array()}}));

    const std::string insert =
        "INSERT INTO printers (id, tenant_id, name, type, host, port, address, is_default, "
        "created_at) SELECT ";
    const std::string tail = ", '2026-01-01T00:00:00.000Z' FROM tenants";
    runSql(server, insert + "'p1', id, 'kitchen', 'NETWORK', '10.0.0.9', 9100, NULL, 0" + tail);
    runSql(server, insert + "'p2', id, 'Zebra counter', 'USB', NULL, NULL, NULL, 1" + tail);
    runSql(server, insert + "'p3', id, 'Bar', 'BLUETOOTH', NULL, NULL, '00:11:22:33', 0" + tail);

    const auto cashier = addAccount(server, "FRONT_DESK", "till@shop.test");
    const auto answer = api.get("/api/printers", cashier);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body["printers"], Json::parse(R"([
        {"id": "p2", "name": "Zebra counter", "type": "USB", "host": null, "port": null,
         "address": null, "isDefault": true},
        {"id": "p3", "name": "Bar", "type": "BLUETOOTH", "host": null, "port": null,
         "address": "00:11:22:33", "isDefault": false},
        {"id": "p1", "name": "kitchen", "type": "NETWORK", "host": "10.0.0.9", "port": 9100,
         "address": null, "isDefault": false}])"));
    EXPECT_TRUE(answer.body["printers"][2]["port"].is_number_integer());
}
