/*
 * Reads a view options JSON document into a MapLook. ParseMapLook parses the text, and for each
 * JSON object an Object wrapper refuses unknown keys. The wrapper then copies each present field
 * into the matching record, checking its type and range. ReadView, ReadAdvicePanel and ReadColors
 * each handle one object. Every problem is thrown as ViewOptionsFileError with the dotted path of
 * the field, and ReadMapLook adds the file name in front. Fields are read into a copy, and that
 * copy replaces the caller's MapLook only once the whole document is accepted.
 */
#include "view_options_json.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Kerfmate {

namespace {

using nlohmann::json;

// The message reads "field: problem", for example "view_options.coloring: expected a value from 0
// to 2".
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw ViewOptionsFileError(field + ": " + problem);
}

// Reads the fields of one object; every key must be one of `known`.
class Object {
public:
    // Checks the whole object before any field is read: it must be an object and each key must be
    // in `known`. An empty path marks the top level, whose errors say "view options". value_ is a
    // reference, so the Object must not outlive the json it reads; each use in this file is a
    // local.
    Object(const json& value, std::string path, std::initializer_list<const char*> known)
        : value_(value), path_(std::move(path)) {
        if (!value_.is_object()) {
            Fail(path_.empty() ? "view options" : path_, "expected an object");
        }
        for (const auto& item : value_.items()) {
            bool found = false;
            for (const char* k : known) {
                found |= item.key() == k;
            }
            if (!found) {
                Fail(Path(item.key()), "unknown field");
            }
        }
    }

    // For example, path "view_options" and key "advice_panel" give "view_options.advice_panel"; at
    // the top level the key stands alone.
    std::string Path(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }
    const json* Find(const char* key) const {
        const auto it = value_.find(key);
        return it == value_.end() ? nullptr : &*it;
    }

    // An absent key leaves `out` unchanged. An unsigned value above INT64_MAX is clamped to
    // INT64_MAX instead of wrapping negative in get<int64_t>, so it fails the range check. The
    // range is checked before the narrowing cast, so bounds that fit int32 keep the cast exact.
    void Int(const char* key, int32_t& out, int64_t low, int64_t high) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_number_integer()) {
            Fail(Path(key), "expected an integer");
        }
        const int64_t n = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX)
                              ? INT64_MAX
                              : v->get<int64_t>();
        if (n < low || n > high) {
            Fail(Path(key),
                 "expected a value from " + std::to_string(low) + " to " + std::to_string(high));
        }
        out = static_cast<int32_t>(n);
    }

    // true and false give 1 and 0, and integers go through Int limited to 0..1. Anything else,
    // such as "yes" or 1.0, is refused.
    void Flag(const char* key, int32_t& out) const {
        const json* v = Find(key);
        if (v != nullptr && v->is_boolean()) {
            out = v->get<bool>() ? 1 : 0;
        } else if (v != nullptr && !v->is_number_integer()) {
            Fail(Path(key), "expected true or false");
        } else {
            Int(key, out, 0, 1);
        }
    }

    // A "#RRGGBB" string is reordered to 0x00BBGGRR. For example, "#FF8000" gives rgb 0xFF8000,
    // and that gives 0xFF | 0x8000 | 0 = 0x0080FF. An integer is taken as already in that order
    // and must lie in 0..0xFFFFFF.
    void Color(const char* key, int32_t& out) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        if (v->is_string()) {
            const std::string text = v->get<std::string>();
            // The length and hex digit checks run before stoul, so stoul always gets six hex
            // digits here.
            if (text.size() != 7 || text[0] != '#' ||
                text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
                Fail(Path(key), "expected a colour as \"#RRGGBB\"");
            }
            const auto rgb = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
            out =
                static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
            return;
        }
        if (!v->is_number_integer()) {
            Fail(Path(key), "expected a colour as \"#RRGGBB\" or a number 0x00BBGGRR");
        }
        Int(key, out, 0, 0xFFFFFF);
    }

    // The limit counts bytes, not characters, so a UTF-8 letter of several bytes uses several of
    // them.
    void Text(const char* key, std::string& out, std::size_t max_bytes) const {
        const json* v = Find(key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_string()) {
            Fail(Path(key), "expected a string");
        }
        std::string text = v->get<std::string>();
        if (text.size() > max_bytes) {
            Fail(Path(key), "longer than " + std::to_string(max_bytes) + " bytes");
        }
        out = std::move(text);
    }

private:
    const json& value_;
    std::string path_;
};

void ReadAdvicePanel(const json& value, Vardel::AdvicePanelOptions& a) {
    const Object o(value, "view_options.advice_panel",
                   {"placement", "font_name", "font_size", "font_color", "font_style"});
    o.Int("placement", a.placement, 0, 1);
    o.Text("font_name", a.font_name, Vardel::ViewOptions::kFontNameBytes - 1);
    o.Int("font_size", a.font_size, -1000, 1000);
    o.Color("font_color", a.font_color);
    // Int writes an int32_t, so the field goes through a local that starts at the current value,
    // which an absent key keeps. The 0..15 range keeps the cast to uint8_t lossless.
    int32_t style = a.font_style;
    o.Int("font_style", style, 0, 15);
    a.font_style = static_cast<uint8_t>(style);
}

void ReadView(const json& value, Vardel::ViewOptions& v) {
    const Object o(value, "view_options",
                   {"show_sizes", "show_names", "show_detail_number", "coloring",
                    "hatch_remainders", "show_remainder_word", "info_mode", "color_by_order",
                    "report_edge_trims", "advice_panel"});
    o.Flag("show_sizes", v.show_sizes);
    o.Flag("show_names", v.show_names);
    o.Flag("show_detail_number", v.show_detail_number);
    o.Int("coloring", v.coloring, 0, 2);
    o.Flag("hatch_remainders", v.hatch_remainders);
    o.Flag("show_remainder_word", v.show_remainder_word);
    o.Int("info_mode", v.info_mode, 0, 1);
    o.Flag("color_by_order", v.color_by_order);
    o.Flag("report_edge_trims", v.report_edge_trims);
    // The nested object is checked by its own Object, with its own list of known keys.
    if (const json* advice = o.Find("advice_panel")) {
        ReadAdvicePanel(*advice, v.advice_panel);
    }
}

void ReadColors(const json& value, Vardel::ColorOptions& c) {
    const Object o(value, "color_options",
                   {"font_color", "free_background", "free_hatch", "cut_color", "deleted_color"});
    o.Color("font_color", c.font_color);
    o.Color("free_background", c.free_background);
    o.Color("free_hatch", c.free_hatch);
    o.Color("cut_color", c.cut_color);
    o.Color("deleted_color", c.deleted_color);
}

}  // namespace

// Parse errors become ViewOptionsFileError with "malformed JSON: " in front. The root must then be
// an object with only the three top-level keys.
void ParseMapLook(std::string_view text, MapLook& look) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ViewOptionsFileError(std::string("malformed JSON: ") + e.what());
    }
    // Read into a copy so that a refused file changes nothing.
    MapLook read = look;
    const Object o(root, "", {"view_options", "color_options", "color_mode"});
    if (const json* view = o.Find("view_options")) {
        ReadView(*view, read.view);
    }
    if (const json* colors = o.Find("color_options")) {
        ReadColors(*colors, read.colors);
    }
    o.Int("color_mode", read.color_mode, 0, 1);
    // This line is reached only when no field was refused, so a refused document leaves `look` as
    // it was.
    look = std::move(read);
}

// A folder is refused before opening it, with its own message; the error_code overload keeps a
// failed check from throwing.
void ReadMapLook(const std::string& path, MapLook& look) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw ViewOptionsFileError("cannot read " + path + ": it is a folder");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // strerror(errno) gives the system's reason for the failed open.
        throw ViewOptionsFileError("cannot read " + path + ": " + std::strerror(errno));
    }
    std::ostringstream content;
    content << file.rdbuf();
    try {
        ParseMapLook(content.str(), look);
    } catch (const ViewOptionsFileError& e) {
        throw ViewOptionsFileError(path + ": " + e.what());
    }
}

}  // namespace Kerfmate
