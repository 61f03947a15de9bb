/*
 * Turns JSON text into an ordered value in one pass, stopping at the first limit or syntax error.
 * The library's parser reports events to Builder, where values go through place(); arrays and
 * objects go through open(), which also pushes them on a stack so that later values land inside
 * them. Objects have a second stack of OpenObject entries, through which key() picks the member
 * that the next value fills. A handler that returns false ends the parse, with the reason left in
 * m_problem.
 */
#include "common/bounded_json.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brisklane {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;

// Objects up to this size are searched member by member; beyond it, through an index.
constexpr std::size_t kScannedMembers = 8;

// The members of one object being read, and an index of their names once there are many.
class OpenObject {
public:
    explicit OpenObject(Members& members)
        : m_members(members) {}

    // Gives a member's position, or nothing. The index stays empty up to eight members; the first
    // lookup after a ninth builds it from all of them, and add() keeps it current from then on, so
    // a large object is not scanned for each name.
    std::optional<std::size_t> find(const std::string& name) {
        if (m_index.empty() && m_members.size() <= kScannedMembers) {
            for (std::size_t i = 0; i < m_members.size(); ++i)
                if (m_members[i].first == name)
                    return i;
            return std::nullopt;
        }
        if (m_index.empty())
            for (std::size_t i = 0; i < m_members.size(); ++i)
                m_index.emplace(m_members[i].first, i);
        const auto found = m_index.find(name);
        return found == m_index.end() ? std::nullopt : std::optional(found->second);
    }

    Json& add(std::string name) {
        // The size before the append is the new member's position, and the name must be copied
        // into the index before it is moved away.
        if (!m_index.empty())
            m_index.emplace(name, m_members.size());
        return m_members.emplace_back(std::move(name), nullptr).second;
    }

    Json& at(std::size_t i) { return m_members[i].second; }
    std::size_t size() const { return m_members.size(); }

private:
    Members& m_members;
    std::unordered_map<std::string, std::size_t> m_index;
};

// Builds the value from the reader's events; answers false to stop the reading at a limit.
class Builder final : public nlohmann::json_sax<Json> {
public:
    explicit Builder(const JsonLimits& limits)
        : m_limits(limits) {}

    Json take() { return std::move(m_root); }
    JsonProblem problem() const { return m_problem; }

    bool null() override { return place(nullptr) != nullptr; }
    bool boolean(bool value) override { return place(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return place(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return place(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override {
        return place(value) != nullptr;
    }
    bool string(string_t& value) override { return place(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override {
        return place(Json::binary(std::move(value))) != nullptr;
    }

    bool start_object(std::size_t) override {
        Json* const object = open(Json::object());
        if (!object)
            return false;
        m_objects.emplace_back(static_cast<Members&>(object->get_ref<Json::object_t&>()));
        return true;
    }
    bool key(string_t& name) override {
        OpenObject& object = m_objects.back();
        // A repeated name reuses its slot before the member limit is tested, so it passes even in
        // a full object: {"a":1,"a":2} leaves one member holding 2, yet counts as three values
        // with the object itself.
        if (const auto existing = object.find(name)) {
            m_member = &object.at(*existing);
            return true;
        }
        if (object.size() >= m_limits.maxMembers)
            return stop(JsonProblem::TooManyMembers);
        m_member = &object.add(std::move(name));
        return true;
    }
    bool end_object() override {
        m_objects.pop_back();
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Json::array()) != nullptr; }
    bool end_array() override {
        m_open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return stop(JsonProblem::Syntax);
    }

private:
    bool stop(JsonProblem problem) {
        m_problem = problem;
        return false;
    }

    // Puts a value where the reading is: the whole text, the next element of the array being
    // read, or the member just named. Gives where it went, or null at a limit.
    Json* place(Json value) {
        if (++m_values > m_limits.maxValues) {
            stop(JsonProblem::TooManyValues);
            return nullptr;
        }
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_open.back();
        if (container.is_array()) {
            auto& elements = container.get_ref<Json::array_t&>();
            return &elements.emplace_back(std::move(value));
        }
        *m_member = std::move(value);
        return m_member;
    }

    Json* open(Json empty) {
        // With maxDepth 1, [1] is read but [[1]] stops at the inner bracket, since one container
        // is already open.
        if (m_open.size() >= m_limits.maxDepth) {
            stop(JsonProblem::TooDeep);
            return nullptr;
        }
        Json* const container = place(std::move(empty));
        if (container)
            m_open.push_back(container);
        return container;
    }

    const JsonLimits& m_limits;
    Json m_root;
    // Points into the tree being built. Growth can move a container's elements, but only the
    // innermost open container grows, so no pointer to an open child is left dangling.
    std::vector<Json*> m_open;
    std::vector<OpenObject> m_objects;
    // Set by key() for the one value that follows; a later append to the same object may move the
    // member.
    Json* m_member = nullptr;
    std::size_t m_values = 0;
    JsonProblem m_problem = JsonProblem::None;
};

} // namespace

BoundedJson parseBoundedJson(std::string_view text, const JsonLimits& limits) {
    Builder builder(limits);
    // A limit makes the parse fail too, so Syntax is the answer here only when no reason was
    // recorded.
    if (!Json::sax_parse(text.begin(), text.end(), &builder) &&
        builder.problem() == JsonProblem::None)
        return {Json(), JsonProblem::Syntax};
    if (builder.problem() != JsonProblem::None)
        return {Json(), builder.problem()};
    return {builder.take(), JsonProblem::None};
}

} // namespace brisklane
