#pragma once
// JSON of plain records. A record lists its public fields once, in declaration order:
//
//     struct LevelRecord {
//         int levelNumber = 0;
//         std::string userName;
//         TB_JSON_FIELDS(levelNumber, userName)
//     };
//
// (or by hand: template <typename F> void Describe(F& f) { f.Field("levelNumber", levelNumber); ... }).
// Field types: bool, integers (int, int64_t ...), float, double, std::string, std::vector of those,
// other records, and vectors of records.
//
// Writing gives compact JSON with the members in declaration order, byte for byte:
//   - integers in decimal; floats and doubles in the shortest form that reads back to the same
//     value (std::to_chars: 0.1f -> 0.1, 3.0f -> 3, 1e-7f -> 1e-07); NaN and infinities cannot be
//     written and fail naming the field; negative zero is written -0.0;
//   - strings escape '"', '\\' and control characters (\b \f \n \r \t, others as \u00XX), keep
//     other UTF-8 raw and write an invalid UTF-8 byte as U+FFFD.
//   - a text holding a NUL character cannot be written (nor read).
// Reading parses with nlohmann::ordered_json and checks every described field: a missing member,
// a wrong JSON type, an integer out of range or with a fraction, a text with a NUL is an error
// naming the field (e.g. "items[1].score"). Unknown members are ignored; of two members with one
// name the last counts. A record needs a default constructor (reading fills a fresh one).

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

enum class RecordErrorKind {
    Malformed,    // not JSON at all (or nested too deeply)
    Absent,       // JSON null where a record was expected
    NotAnObject,  // JSON, but not an object
    MissingField,
    WrongType,
    OutOfRange,  // a number that does not fit the field, or an integer with a fraction
    NotFinite,   // writing: NaN or an infinity
    BadText,     // a text holding a NUL character
};

struct RecordError {
    RecordErrorKind kind = RecordErrorKind::Malformed;
    std::string field;    // the field's path; empty for the whole record
    std::string message;  // names the field and the types, never a value
};

class RecordFormatError : public std::runtime_error {
public:
    explicit RecordFormatError(RecordError e) : std::runtime_error(e.message), error(std::move(e)) {}
    RecordError error;
};

// What records are read from.
using RecordJson = nlohmann::ordered_json;

namespace json_detail {

// Parses one JSON document; false with a Malformed error (a position, no content) on failure.
bool Parse(std::string_view text, RecordJson& out, RecordError& error);
const char* KindName(const RecordJson& node);
// The float whose shortest text reads as the double d: what the writer wrote. Going through the
// double alone misses one float (0x1.5c87fap-84) by an ulp.
float FloatFromParsed(double d);
void AppendString(std::string& out, std::string_view text);

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                   !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t>;

}  // namespace json_detail

class RecordWriter {
public:
    template <typename F>
    void Field(const char* name, const F& value);

    const std::string& text() const { return out_; }
    const std::optional<RecordError>& error() const { return error_; }

private:
    template <typename F>
    void Value(const F& value, const std::string& where);
    void Fail(RecordErrorKind kind, const std::string& where, const std::string& message);

    std::string out_ = "{";
    bool first_ = true;
    std::string path_;
    std::optional<RecordError> error_;
};

class RecordReader {
public:
    explicit RecordReader(const RecordJson& object, std::string path = {})
        : object_(&object), path_(std::move(path)) {}

    template <typename F>
    void Field(const char* name, F& value);

    const std::optional<RecordError>& error() const { return error_; }

private:
    template <typename F>
    bool Value(F& value, const RecordJson& node, const std::string& where);
    bool Fail(RecordErrorKind kind, const std::string& where, const std::string& message);
    bool WrongType(const std::string& where, const char* expected, const RecordJson& found);

    const RecordJson* object_;
    std::string path_;
    std::optional<RecordError> error_;
};

template <typename T>
concept JsonRecord = std::default_initializable<T> && requires(T& t, RecordWriter& w, RecordReader& r) {
    t.Describe(w);
    t.Describe(r);
};

// --- writing -------------------------------------------------------------------------------------

template <typename F>
void RecordWriter::Field(const char* name, const F& value) {
    if (error_) return;
    if (!first_) out_ += ',';
    first_ = false;
    json_detail::AppendString(out_, name);
    out_ += ':';
    Value(value, path_.empty() ? std::string(name) : path_ + "." + name);
}

template <typename F>
void RecordWriter::Value(const F& value, const std::string& where) {
    if constexpr (std::is_same_v<F, bool>) {
        out_ += value ? "true" : "false";
    } else if constexpr (json_detail::kIsInteger<F>) {
        char buf[32];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, res.ptr);
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!std::isfinite(value)) {
            Fail(RecordErrorKind::NotFinite, where, where + ": NaN or infinity cannot be written as JSON");
            return;
        }
        if (value == 0 && std::signbit(value)) {
            out_ += "-0.0";  // "-0" would read back as the integer 0
            return;
        }
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, value);
        out_.append(buf, res.ptr);
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (value.find('\0') != std::string::npos) {
            Fail(RecordErrorKind::BadText, where, where + ": a text with a NUL character cannot be written");
            return;
        }
        json_detail::AppendString(out_, value);
    } else if constexpr (json_detail::IsVector<F>::value) {
        out_ += '[';
        size_t i = 0;
        for (const auto& item : value) {
            if (i) out_ += ',';
            Value(static_cast<const typename F::value_type&>(item), where + "[" + std::to_string(i) + "]");
            if (error_) return;
            ++i;
        }
        out_ += ']';
    } else if constexpr (JsonRecord<F>) {
        bool first = first_;
        std::string path = std::move(path_);
        first_ = true;
        path_ = where;
        out_ += '{';
        // The writer only reads the fields; Describe is shared with the reader, hence not const.
        const_cast<F&>(value).Describe(*this);
        out_ += '}';
        first_ = first;
        path_ = std::move(path);
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be written as JSON");
    }
}

inline void RecordWriter::Fail(RecordErrorKind kind, const std::string& where, const std::string& message) {
    if (!error_) error_ = RecordError{kind, where, message};
}

// --- reading -------------------------------------------------------------------------------------

template <typename F>
void RecordReader::Field(const char* name, F& value) {
    if (error_) return;
    std::string where = path_.empty() ? std::string(name) : path_ + "." + name;
    auto it = object_->find(name);
    if (it == object_->end()) {
        Fail(RecordErrorKind::MissingField, where, "missing field '" + where + "'");
        return;
    }
    Value(value, *it, where);
}

template <typename F>
bool RecordReader::Value(F& value, const RecordJson& node, const std::string& where) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!node.is_boolean()) return WrongType(where, "a bool", node);
        value = node.get<bool>();
        return true;
    } else if constexpr (json_detail::kIsInteger<F>) {
        using Limits = std::numeric_limits<F>;
        bool fits = false;
        F result{};
        if (node.is_number_unsigned()) {
            auto u = node.get<RecordJson::number_unsigned_t>();
            fits = std::in_range<F>(u);
            if (fits) result = static_cast<F>(u);
        } else if (node.is_number_integer()) {
            auto i = node.get<RecordJson::number_integer_t>();
            fits = std::in_range<F>(i);
            if (fits) result = static_cast<F>(i);
        } else if (node.is_number_float()) {
            // 3.0 or 1e2 read as integers; a fraction is never dropped.
            double d = node.get<double>();
            double hi = std::ldexp(1.0, Limits::digits);
            double lo = std::is_signed_v<F> ? -hi : 0.0;
            fits = std::isfinite(d) && std::trunc(d) == d && d >= lo && d < hi;
            if (fits) result = static_cast<F>(d);
        } else {
            return WrongType(where, "an integer", node);
        }
        if (!fits)
            return Fail(RecordErrorKind::OutOfRange, where, where + ": number out of range for an integer");
        value = result;
        return true;
    } else if constexpr (std::is_floating_point_v<F>) {
        if (node.is_number_unsigned()) {
            value = static_cast<F>(node.get<RecordJson::number_unsigned_t>());
        } else if (node.is_number_integer()) {
            value = static_cast<F>(node.get<RecordJson::number_integer_t>());
        } else if (node.is_number_float()) {
            // Beyond the largest F (by more than rounding takes back) is an error.
            double d = node.get<double>();
            constexpr double kLimit = static_cast<double>(std::numeric_limits<F>::max()) +
                                      (std::is_same_v<F, float> ? 0x1p103 : 0.0);
            bool fits = std::isfinite(d) && (std::is_same_v<F, float> ? std::fabs(d) < kLimit : true);
            if (!fits) return Fail(RecordErrorKind::OutOfRange, where, where + ": number out of range");
            if constexpr (std::is_same_v<F, float>)
                value = json_detail::FloatFromParsed(d);
            else
                value = static_cast<F>(d);
        } else {
            return WrongType(where, "a number", node);
        }
        return true;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!node.is_string()) return WrongType(where, "a string", node);
        const auto& text = node.get_ref<const std::string&>();
        // A NUL would cut the text short wherever it goes next (labels, logs, C interfaces).
        if (text.find('\0') != std::string::npos)
            return Fail(RecordErrorKind::BadText, where, where + ": a text with a NUL character");
        value = text;
        return true;
    } else if constexpr (json_detail::IsVector<F>::value) {
        if (!node.is_array()) return WrongType(where, "an array", node);
        F items;
        items.reserve(node.size());
        for (size_t i = 0; i < node.size(); ++i) {
            typename F::value_type item{};
            if (!Value(item, node[i], where + "[" + std::to_string(i) + "]")) return false;
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    } else if constexpr (JsonRecord<F>) {
        if (!node.is_object()) return WrongType(where, "an object", node);
        RecordReader inner(node, where);
        value.Describe(inner);
        if (inner.error_) {
            error_ = inner.error_;
            return false;
        }
        return true;
    } else {
        static_assert(sizeof(F) == 0, "this field type cannot be read from JSON");
    }
}

inline bool RecordReader::Fail(RecordErrorKind kind, const std::string& where, const std::string& message) {
    if (!error_) error_ = RecordError{kind, where, message};
    return false;
}

inline bool RecordReader::WrongType(const std::string& where, const char* expected, const RecordJson& found) {
    return Fail(RecordErrorKind::WrongType, where,
                where + ": expected " + expected + ", found " + json_detail::KindName(found));
}

// --- the whole record ------------------------------------------------------------------------------

template <JsonRecord T>
bool RecordToJson(const T& record, std::string& out, RecordError* error = nullptr) {
    RecordWriter writer;
    const_cast<T&>(record).Describe(writer);
    if (writer.error()) {
        if (error) *error = *writer.error();
        return false;
    }
    out = writer.text() + "}";
    return true;
}

// Throws RecordFormatError when a field cannot be written (NaN, infinity).
template <JsonRecord T>
std::string RecordToJson(const T& record) {
    std::string out;
    RecordError error;
    if (!RecordToJson(record, out, &error)) throw RecordFormatError(std::move(error));
    return out;
}

// Reads one record; on failure out is left as it was and error says why.
template <JsonRecord T>
bool RecordFromJson(std::string_view text, T& out, RecordError* error = nullptr) {
    RecordError e;
    RecordJson root;
    if (!json_detail::Parse(text, root, e)) {
        if (error) *error = std::move(e);
        return false;
    }
    if (!root.is_object()) {
        if (error) {
            bool null = root.is_null();
            *error =
                RecordError{null ? RecordErrorKind::Absent : RecordErrorKind::NotAnObject,
                            {},
                            null ? "no record (null)"
                                 : std::string("expected an object, found ") + json_detail::KindName(root)};
        }
        return false;
    }
    T fresh{};
    RecordReader reader(root);
    fresh.Describe(reader);
    if (reader.error()) {
        if (error) *error = *reader.error();
        return false;
    }
    out = std::move(fresh);
    return true;
}

}  // namespace engine

// TB_JSON_FIELDS(a, b, c): the Describe of a record whose JSON members are its fields a, b, c,
// named exactly as the fields, in this order (up to 16).
#define TB_JSON_FIELD_(f) tbFields.Field(#f, f);
#define TB_JSON_FE_1(m, x) m(x)
#define TB_JSON_FE_2(m, x, ...) m(x) TB_JSON_FE_1(m, __VA_ARGS__)
#define TB_JSON_FE_3(m, x, ...) m(x) TB_JSON_FE_2(m, __VA_ARGS__)
#define TB_JSON_FE_4(m, x, ...) m(x) TB_JSON_FE_3(m, __VA_ARGS__)
#define TB_JSON_FE_5(m, x, ...) m(x) TB_JSON_FE_4(m, __VA_ARGS__)
#define TB_JSON_FE_6(m, x, ...) m(x) TB_JSON_FE_5(m, __VA_ARGS__)
#define TB_JSON_FE_7(m, x, ...) m(x) TB_JSON_FE_6(m, __VA_ARGS__)
#define TB_JSON_FE_8(m, x, ...) m(x) TB_JSON_FE_7(m, __VA_ARGS__)
#define TB_JSON_FE_9(m, x, ...) m(x) TB_JSON_FE_8(m, __VA_ARGS__)
#define TB_JSON_FE_10(m, x, ...) m(x) TB_JSON_FE_9(m, __VA_ARGS__)
#define TB_JSON_FE_11(m, x, ...) m(x) TB_JSON_FE_10(m, __VA_ARGS__)
#define TB_JSON_FE_12(m, x, ...) m(x) TB_JSON_FE_11(m, __VA_ARGS__)
#define TB_JSON_FE_13(m, x, ...) m(x) TB_JSON_FE_12(m, __VA_ARGS__)
#define TB_JSON_FE_14(m, x, ...) m(x) TB_JSON_FE_13(m, __VA_ARGS__)
#define TB_JSON_FE_15(m, x, ...) m(x) TB_JSON_FE_14(m, __VA_ARGS__)
#define TB_JSON_FE_16(m, x, ...) m(x) TB_JSON_FE_15(m, __VA_ARGS__)
#define TB_JSON_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, name, ...) name
#define TB_JSON_FIELDS(...)                                                                                  \
    template <typename TbFields>                                                                             \
    void Describe(TbFields& tbFields) {                                                                      \
        TB_JSON_PICK_(__VA_ARGS__, TB_JSON_FE_16, TB_JSON_FE_15, TB_JSON_FE_14, TB_JSON_FE_13,               \
                      TB_JSON_FE_12, TB_JSON_FE_11, TB_JSON_FE_10, TB_JSON_FE_9, TB_JSON_FE_8, TB_JSON_FE_7, \
                      TB_JSON_FE_6, TB_JSON_FE_5, TB_JSON_FE_4, TB_JSON_FE_3, TB_JSON_FE_2, TB_JSON_FE_1, )  \
        (TB_JSON_FIELD_, __VA_ARGS__)                                                                        \
    }
