/*
 * Turns the body of a listProducts answer into Product values through simdjson's DOM.
 * readProductsAnswer parses the body, finds the list and hands each item to readProduct, which
 * gathers the members in one pass and then converts them in a fixed order. Elements are views into
 * the parser's document, so they must become Product values before the same thread parses again.
 * The first broken member ends the whole reading with an exception.
 */
#include "models/product_reader.h"

#include "api/json.h"
#include "api/raw_answer.h"
#include "api/service_text.h"
#include "models/record_list.h"
#include "models/record_reading.h"
#include "models/record_type_error.h"

#include <array>
#include <optional>
#include <simdjson.h>
#include <string_view>

namespace brisklane {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// The numbers index both memberKeys and the values held by ProductMembers, so a new member must
// take the same place in this enum and in the key list. MemberCount, 18 here, also stands for a
// key that is not read.
enum Member : std::size_t {
    Id,
    Barcode,
    Name,
    CategoryId,
    CategoryObject,
    VendorId,
    VendorObject,
    CostPrice,
    SellingPrice,
    MarginType,
    MarginValue,
    StockQty,
    LowStockThreshold,
    UnlimitedStock,
    ExpiryDate,
    BatchNumber,
    PrescriptionOnly,
    ImageUrl,
    MemberCount,
};

/// In the order the service sends them, which makes the next key the first one tried.
constexpr std::array<std::string_view, MemberCount> memberKeys{
    "id",
    "barcode",
    "name",
    "categoryId",
    "category",
    "vendorId",
    "vendor",
    "costPrice",
    "sellingPrice",
    "marginType",
    "marginValue",
    "stockQty",
    "lowStockThreshold",
    "unlimitedStock",
    "expiryDate",
    "batchNumber",
    "prescriptionOnly",
    "imageUrl",
};

// Tries the guess first and scans the keys only when it misses. With `expected` at 3 and the key
// "vendorId", the guess "categoryId" fails and the scan returns 5.
std::size_t memberIndex(std::string_view key, std::size_t expected) {
    // After "imageUrl" the guess is 18, one past the last key, so the bound must be tested before
    // the array is indexed.
    if (expected < MemberCount && memberKeys[expected] == key)
        return expected;
    for (std::size_t i = 0; i < MemberCount; ++i)
        if (memberKeys[i] == key)
            return i;
    return MemberCount;
}

/// The last member named `key`, as the full JSON reader keeps it when a key repeats.
std::optional<element> lastMember(object fields, std::string_view key) {
    // A later match overwrites an earlier one, so the loop must not stop at the first.
    std::optional<element> found;
    for (const auto field : fields)
        if (field.key == key)
            found = field.value;
    return found;
}

bool isPresent(const std::optional<element>& value) {
    return value && !value->is_null();
}

// The view points into the parsed document, so callers make a QString of it before returning.
std::string_view toUtf8(element value, std::string_view key) {
    std::string_view text;
    if (value.get_string().get(text))
        reading::fail(key, reading::rule::text);
    return text;
}

QString toText(element value, std::string_view key) {
    return serviceText(toUtf8(value, key));
}

std::optional<QString> toTextOrNone(const std::optional<element>& value, std::string_view key) {
    return isPresent(value) ? std::optional(toText(*value, key)) : std::nullopt;
}

// Goes around serviceText, whose cut would spoil a long data URL.
std::optional<QString> toPictureOrNone(const std::optional<element>& value, std::string_view key) {
    if (!isPresent(value))
        return std::nullopt;
    const std::string_view text = toUtf8(*value, key);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<double> toRealOrNone(const std::optional<element>& value, std::string_view key) {
    if (!isPresent(value))
        return std::nullopt;
    double real = 0;
    // get_double also converts integers, so 5 reads as 5.0; a number in quotes is refused.
    if (!value->is_number() || value->get_double().get(real))
        reading::fail(key, reading::rule::number);
    return real;
}

bool toBooleanOr(const std::optional<element>& value, std::string_view key, bool fallback) {
    if (!isPresent(value))
        return fallback;
    bool boolean = false;
    if (value->get_bool().get(boolean))
        reading::fail(key, reading::rule::boolean);
    return boolean;
}

/// The members of one product object that Product reads.
class ProductMembers {
public:
    // Collects the wanted members without checking their types; each is checked when readProduct
    // asks for it.
    explicit ProductMembers(element item) {
        object fields;
        if (item.get_object().get(fields))
            throw RecordTypeError(std::string(reading::notAnObject));
        std::size_t expected = 0;
        for (const auto field : fields) {
            const std::size_t index = memberIndex(field.key, expected);
            // An unread key leaves the guess as it was, so the next known key can still match at
            // once.
            if (index == MemberCount)
                continue;
            // For a repeated key the last value wins, even a null: "name" sent as "A" and then as
            // null counts as missing.
            m_values[index] = field.value;
            expected = index + 1;
        }
    }

    QString text(Member member) const {
        if (!isPresent(m_values[member]))
            reading::fail(memberKeys[member], reading::rule::required);
        return toText(*m_values[member], memberKeys[member]);
    }
    std::optional<QString> textOrNone(Member member) const {
        return toTextOrNone(m_values[member], memberKeys[member]);
    }
    std::optional<QString> pictureOrNone(Member member) const {
        return toPictureOrNone(m_values[member], memberKeys[member]);
    }
    double realOr(Member member, double fallback) const {
        return realOrNone(member).value_or(fallback);
    }
    std::optional<double> realOrNone(Member member) const {
        return toRealOrNone(m_values[member], memberKeys[member]);
    }
    bool booleanOr(Member member, bool fallback) const {
        return toBooleanOr(m_values[member], memberKeys[member], fallback);
    }
    /// The "name" of a nested object member; none when the member is not an object.
    std::optional<QString> nestedName(Member member) const {
        object nested;
        // A missing, null or non-object member gives none without an error, but a "name" inside
        // the object that is neither a text nor null still throws.
        if (!m_values[member] || m_values[member]->get_object().get(nested))
            return std::nullopt;
        return toTextOrNone(lastMember(nested, "name"), "name");
    }

private:
    std::array<std::optional<element>, MemberCount> m_values;
};

/// Product::fromJson's reading, member for member and in the same order.
Product readProduct(element item) {
    // Braced initialisers run in the order written, so of several broken members the first one
    // listed here is reported: a bad "id" before a bad "costPrice".
    const ProductMembers json(item);
    return Product{
        .id = json.text(Id),
        .barcode = json.textOrNone(Barcode),
        .name = json.text(Name),
        .categoryId = json.textOrNone(CategoryId),
        .categoryName = json.nestedName(CategoryObject),
        .vendorId = json.textOrNone(VendorId),
        .vendorName = json.nestedName(VendorObject),
        .costPrice = json.realOr(CostPrice, 0),
        .sellingPrice = json.realOr(SellingPrice, 0),
        .marginType = json.textOrNone(MarginType),
        .marginValue = json.realOrNone(MarginValue),
        .stockQty = json.realOr(StockQty, 0),
        .lowStockThreshold = json.realOr(LowStockThreshold, 0),
        .unlimitedStock = json.booleanOr(UnlimitedStock, false),
        .expiryDate = json.textOrNone(ExpiryDate),
        .batchNumber = json.textOrNone(BatchNumber),
        .prescriptionOnly = json.booleanOr(PrescriptionOnly, false),
        .imageUrl = json.pictureOrNone(ImageUrl),
    };
}

std::vector<Product> readWithFullReader(const QByteArray& body) {
    const Json answer =
        parseBoundedJson(std::string_view(body.constData(), body.size()), kAnswerJsonLimits).value;
    const QList<Product> records = recordsFrom<Product>(answer, "products");
    return {records.cbegin(), records.cend()};
}

} // namespace

std::vector<Product> readProductsAnswer(const QByteArray& body) {
    // One parser per worker thread keeps its buffers between answers: a fresh one would fault
    // in tens of megabytes of new pages for every catalogue read.
    thread_local simdjson::dom::parser parser;
    element root;
    // Any parse error leads here, broken JSON included, so the full reader decides what becomes of
    // such a body.
    if (parser.parse(body.constData(), static_cast<std::size_t>(body.size())).get(root))
        return readWithFullReader(body);

    object answer;
    std::optional<element> list;
    // An answer that is not an object leaves `list` empty and fails below just as a missing
    // "products" does.
    if (!root.get_object().get(answer))
        list = lastMember(answer, "products");
    simdjson::dom::array items;
    if (!list || list->get_array().get(items))
        reading::fail("products", reading::rule::list);

    std::vector<Product> products;
    products.reserve(items.size());
    for (const element item : items)
        products.push_back(readProduct(item));
    return products;
}

} // namespace brisklane
