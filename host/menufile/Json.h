// A small JSON writer: two-space indentation, UTF-8 strings escaped as JSON requires.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(const std::string& key);
    JsonWriter& String(const std::string& value);
    JsonWriter& Number(int64_t value);
    const std::string& Text() const { return out_; }

    static std::string Quote(const std::string& value);

private:
    void BeforeValue();
    void NewLine();

    std::string out_;
    std::vector<bool> first_; // per open container: nothing written in it yet
    bool afterKey_ = false;
};

} // namespace host
