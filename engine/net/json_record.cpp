#include "engine/net/json_record.h"

#include <nlohmann/json.hpp>

namespace engine::json_detail {

const Node* Node::Member(std::string_view name) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->first == name) return &it->second;
    return nullptr;
}

const char* KindName(const Node& node) {
    switch (node.kind) {
        case Node::Kind::Null:
            return "null";
        case Node::Kind::Bool:
            return "a bool";
        case Node::Kind::Int:
        case Node::Kind::Unsigned:
            return "an integer";
        case Node::Kind::Float:
            return "a number";
        case Node::Kind::String:
            return "a string";
        case Node::Kind::Array:
            return "an array";
        case Node::Kind::Object:
            return "an object";
    }
    return "?";
}

namespace {

// Builds our tree from nlohmann's SAX events: it keeps a float's text (so a float reads back
// exactly) and bounds the depth (a hostile body cannot exhaust the stack later).
class TreeBuilder {
public:
    using json = nlohmann::json;
    static constexpr size_t kMaxDepth = 64;

    explicit TreeBuilder(Node& root) : root_(root) {}

    bool null() { return Add(Node{}) != nullptr; }
    bool boolean(bool v) {
        Node n;
        n.kind = Node::Kind::Bool;
        n.boolean = v;
        return Add(std::move(n)) != nullptr;
    }
    bool number_integer(json::number_integer_t v) {
        Node n;
        n.kind = Node::Kind::Int;
        n.integer = v;
        return Add(std::move(n)) != nullptr;
    }
    bool number_unsigned(json::number_unsigned_t v) {
        Node n;
        n.kind = Node::Kind::Unsigned;
        n.unsignedInteger = v;
        return Add(std::move(n)) != nullptr;
    }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        Node n;
        n.kind = Node::Kind::Float;
        n.number = v;
        n.text = text;
        return Add(std::move(n)) != nullptr;
    }
    bool string(json::string_t& v) {
        Node n;
        n.kind = Node::Kind::String;
        n.text = std::move(v);
        return Add(std::move(n)) != nullptr;
    }
    bool binary(json::binary_t&) { return false; }
    bool start_object(size_t) { return Open(Node::Kind::Object); }
    bool key(json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(Node::Kind::Array); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception&) {
        // The position only: the token could be part of a private body.
        message_ = "malformed JSON at byte " + std::to_string(position);
        return false;
    }

    const std::string& message() const { return message_; }

private:
    Node* Add(Node&& n) {
        if (stack_.empty()) {
            root_ = std::move(n);
            return &root_;
        }
        Node* parent = stack_.back();
        if (parent->kind == Node::Kind::Array) {
            parent->items.push_back(std::move(n));
            return &parent->items.back();
        }
        parent->members.emplace_back(std::move(key_), std::move(n));
        return &parent->members.back().second;
    }

    bool Open(Node::Kind kind) {
        if (stack_.size() >= kMaxDepth) {
            message_ = "malformed JSON: nested too deeply";
            return false;
        }
        Node n;
        n.kind = kind;
        stack_.push_back(Add(std::move(n)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    Node& root_;
    std::vector<Node*> stack_;
    std::string key_;
    std::string message_;
};

}  // namespace

bool Parse(std::string_view text, Node& out, RecordError& error) {
    Node root;
    TreeBuilder builder(root);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        error = RecordError{RecordErrorKind::Malformed,
                            {},
                            builder.message().empty() ? std::string("malformed JSON") : builder.message()};
        return false;
    }
    out = std::move(root);
    return true;
}

namespace {

// Length of the valid UTF-8 sequence at s[i] (RFC 3629: no overlongs, no surrogates), or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t len;
    unsigned min;
    unsigned cp;
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) {
        len = 2, min = 0x80, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t len = Utf8Length(text, i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD: the output stays valid JSON
                ++i;
            } else {
                out.append(text.substr(i, len));
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace engine::json_detail
