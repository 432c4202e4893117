/*
 * Appends JSON to one string as the caller names containers, keys and values in document order.
 * The stack first_ gives both the indentation depth and whether a comma is due, while afterKey_
 * keeps a value on its key's line. Begin and end calls must balance, and a key must be followed by
 * a value; nothing here checks either.
 */
#include "host/menufile/Json.h"

#include <cstdio>

namespace host {

std::string JsonWriter::Quote(const std::string& value) {
    std::string out = "\"";
    // Unsigned, so UTF-8 bytes from 0x80 up do not turn negative and pass for control characters.
    for (unsigned char c : value) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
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
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(first_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) {
            out_ += ',';
        }
        first_.back() = false;
        NewLine();
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    bool empty = first_.back();
    // Popped before NewLine so the brace is indented like the line that opened it; an empty object
    // stays "{}".
    first_.pop_back();
    if (!empty) {
        NewLine();
    }
    out_ += '}';
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    first_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    bool empty = first_.back();
    first_.pop_back();
    if (!empty) {
        NewLine();
    }
    out_ += ']';
    return *this;
}

JsonWriter& JsonWriter::Key(const std::string& key) {
    BeforeValue();
    out_ += Quote(key) + ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(const std::string& value) {
    BeforeValue();
    out_ += Quote(value);
    return *this;
}

JsonWriter& JsonWriter::Number(int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}

} // namespace host
