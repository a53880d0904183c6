/*
 * Turns a job file's text into a CuttingJob. ReadCuttingJob loads the bytes from a file or from
 * standard input, capped at kMaxJobFileBytes, and hands them to ParseCuttingJob. ParseCuttingJob
 * parses the JSON and then fills the material, options, sheets, details, flags and solver choice
 * in that order. Sheets come after the material because they inherit its id, name and texture.
 * Each object is read through a Fields view that copies a present key into a record field after a
 * strict type and range check. Every problem becomes a JobFileError naming the field path, and
 * ReadCuttingJob prefixes that with the file name or "stdin".
 */
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "cutting_job_file.h"

// Reading a cutting job file. Types are strict (integers within int32, flags
// true or false, texts strings); a missing field keeps the record's default.

namespace Kerfmate {

namespace {

using nlohmann::json;
using Vardel::DSDetail;
using Vardel::plane;
using Vardel::SMaterialData;

// The throw is the only way out, so callers can put Fail in a branch and go on as if the value
// were valid.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) {
    throw JobFileError(field + ": " + problem);
}

// The fields of one JSON object, read into record fields with their path
// ("details[3].width") named in every error. The job itself has an empty path.
class Fields {
public:
    // Keeps a reference to the object, so the parsed json must outlive this view. An empty path is
    // reported as "job", so a top-level array fails with "job: expected an object".
    Fields(const json& object, std::string path) : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) {
            Fail(path_.empty() ? "job" : path_, "expected an object");
        }
    }

    bool Has(const char* key) const { return object_.contains(key); }
    // At the top level the key stands alone ("sheets"); inside an element it is joined with a dot
    // ("details[3].width").
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

    // Non-negative JSON integers are stored as unsigned, so that case is checked first against
    // INT32_MAX only. A float such as 2.0 is neither kind and fails as "expected an integer". For
    // example, 3000000000 is unsigned and above 2147483647, so it is out of range; -5 is a signed
    // integer within range and is accepted.
    void Int(const char* key, int32_t& out) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        bool in_range = false;
        if (value->is_number_unsigned()) {
            in_range = value->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
        } else if (value->is_number_integer()) {
            const int64_t v = value->get<int64_t>();
            in_range = v >= std::numeric_limits<int32_t>::min() &&
                       v <= std::numeric_limits<int32_t>::max();
        } else {
            Fail(Path(key), "expected an integer");
        }
        if (!in_range) {
            Fail(Path(key), "out of the 32-bit integer range");
        }
        // The value is known to lie within int32 here, so reading it as int64 is exact for both
        // the unsigned and the signed case.
        out = static_cast<int32_t>(value->get<int64_t>());
    }

    // Accepts integers as well as floats. A double that a float cannot hold is refused rather than
    // turned into infinity: 1e39 parses as a double but exceeds FLT_MAX (about 3.4e38), so it is
    // "out of range".
    void Number(const char* key, float& out) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_number()) {
            Fail(Path(key), "expected a number");
        }
        const double v = value->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
            Fail(Path(key), "out of range");
        }
        out = static_cast<float>(v);
    }

    void Flag(const char* key, bool& out) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_boolean()) {
            Fail(Path(key), "expected true or false");
        }
        out = value->get<bool>();
    }

    void Text(const char* key, std::string& out) const {
        const json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string()) {
            Fail(Path(key), "expected a string");
        }
        out = value->get<std::string>();
    }

private:
    // A null result means the key is absent, and each reader then returns without touching its
    // output. This is how a record keeps its default.
    const json* Find(const char* key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    const json& object_;
    std::string path_;
};

// Starts from a default-constructed SMaterialData, so only the keys present replace defaults.
// Errors read like "material.width: expected an integer".
SMaterialData ReadMaterial(const json& value) {
    const Fields f(value, "material");
    SMaterialData m;
    f.Int("material_id", m.material_id);
    f.Int("width", m.width);
    f.Int("height", m.height);
    f.Number("cnt", m.cnt);
    f.Number("available_in_units", m.available_in_units);
    f.Int("saw_width", m.saw_width);
    f.Flag("has_texture", m.has_texture);
    f.Int("cut_left", m.cut_left);
    f.Int("cut_right", m.cut_right);
    f.Int("cut_down", m.cut_down);
    f.Int("cut_up", m.cut_up);
    f.Int("min_store", m.min_store);
    f.Int("max_store", m.max_store);
    f.Int("measurement_unit", m.measurement_unit);
    f.Int("group_id", m.group_id);
    f.Text("unit_name", m.unit_name);
    f.Text("name", m.name);
    f.Text("group_name", m.group_name);
    return m;
}

// Starts from FirstStartOptimOptions rather than a default-constructed record, so a partial
// options object keeps those start values. Every option here is read as an integer, so true or
// false is refused even for on/off options.
Vardel::OptimOptions ReadOptions(const json& value) {
    const Fields f(value, "options");
    Vardel::OptimOptions o = Vardel::FirstStartOptimOptions();
    f.Int("cut_direction", o.cut_direction);
    f.Int("max_machine_length", o.max_machine_length);
    f.Int("kerf", o.kerf);
    f.Int("min_remainder", o.min_remainder);
    f.Int("kerf_from_material", o.kerf_from_material);
    f.Int("consider_texture", o.consider_texture);
    f.Int("texture_from_material", o.texture_from_material);
    f.Int("tech_size", o.tech_size);
    return o;
}

// A sheet is enabled unless it says otherwise, and is of the job's material
// unless it names another.
plane ReadSheet(const json& value, const std::string& path, const SMaterialData& material) {
    // The material defaults are set before any key is read, so a sheet's own "material_id",
    // "material" or "has_texture" overrides them one key at a time.
    const Fields f(value, path);
    plane p;
    p.enabled = true;
    p.material_id = material.material_id;
    p.material = material.name;
    p.has_texture = material.has_texture;
    f.Int("width", p.width);
    f.Int("height", p.height);
    f.Int("plane_key", p.plane_key);
    f.Int("material_id", p.material_id);
    f.Int("sheet_index", p.sheet_index);
    f.Text("material", p.material);
    f.Flag("enabled", p.enabled);
    f.Flag("is_crap", p.is_crap);
    f.Flag("has_texture", p.has_texture);
    f.Int("cnt", p.cnt);
    return p;
}

// Every field starts at DSDetail's default; only the keys present replace it.
DSDetail ReadDetail(const json& value, const std::string& path) {
    const Fields f(value, path);
    DSDetail d;
    f.Int("id", d.id);
    f.Flag("include", d.include);
    f.Int("detail_id", d.detail_id);
    f.Int("good_id", d.good_id);
    f.Int("order_id", d.order_id);
    f.Int("good_no", d.good_no);
    f.Int("width", d.width);
    f.Int("height", d.height);
    f.Int("cnt", d.cnt);
    f.Flag("is_rotatable", d.is_rotatable);
    f.Flag("is_processed", d.is_processed);
    f.Flag("to_process", d.to_process);
    f.Text("comment", d.comment);
    f.Text("material", d.material);
    f.Text("name", d.name);
    f.Text("good_name", d.good_name);
    return d;
}

// An absent key gives null, which callers treat as no elements. A present key that is not an array
// fails with the bare key as its path.
const json* ArrayField(const json& root, const char* key) {
    const auto it = root.find(key);
    if (it == root.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(key, "expected an array");
    }
    return &*it;
}

// The solvers the job runs and the second solver's budgets.
void ReadSolverChoice(const Fields& top, Vardel::SolverChoice& choice) {
    // Text first refuses a non-string. A string that SolverRunFromName does not know is then
    // refused here, and choice.run stays as it was when the key is absent.
    if (top.Has("solver")) {
        std::string name;
        top.Text("solver", name);
        const std::optional<Vardel::SolverRun> run = Vardel::SolverRunFromName(name);
        if (!run) {
            Fail("solver", "must be \"simple\", \"deep\" or \"best\"");
        }
        choice.run = *run;
    }
    // Each pair links a key to the budget field it sets. An absent key leaves that budget as it
    // was. A present one must pass the int32 check and be positive, so "iteration_limit": 0 fails
    // with "must be above 0".
    for (const auto& [key, limit] :
         {std::pair{"time_limit_ms", &choice.budget.time_limit_ms},
          std::pair{"iteration_limit", &choice.budget.iteration_limit}}) {
        if (!top.Has(key)) {
            continue;
        }
        int32_t value = 0;
        top.Int(key, value);
        if (value <= 0) {
            Fail(key, "must be above 0");
        }
        *limit = value;
    }
}

// For example, ("sheets", 2) gives "sheets[2]", the path used in that element's errors.
std::string ElementPath(const char* key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

}  // namespace

// Every failure, from a NUL byte through syntax, types and ranges to job limits, is thrown as
// JobFileError. Nothing partial is returned.
CuttingJob ParseCuttingJob(std::string_view text) {
    // The JSON reader takes a NUL byte for the end of the text and would
    // accept whatever follows it; JSON text never holds one.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        // The position is reported 1-based: a NUL at index 0 is "byte 1".
        throw JobFileError("malformed JSON: a NUL byte at byte " + std::to_string(nul + 1));
    }
    json root;
    try {
        // Parsing from iterators over the view avoids copying the text into a string first.
        root = json::parse(text.begin(), text.end());
    } catch (const json::out_of_range& e) {
        // A number such as 1e999 that no double holds; the library quotes it.
        const std::string what = e.what();
        // Takes the text between the first and last quote. With no quote both are npos, and with
        // one quote they are equal; in either case open < close fails and the message says "a
        // number".
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        const std::string number =
            open < close ? what.substr(open + 1, close - open - 1) : std::string("a number");
        throw JobFileError("malformed JSON: " + number + " is too large a number");
    } catch (const json::exception& e) {
        // The library's message starts with its own exception tag; keep the rest.
        std::string what = e.what();
        // Drops everything up to and including the first "] " (the library's bracketed exception
        // tag). A message without one is kept whole.
        if (const auto tag_end = what.find("] "); tag_end != std::string::npos) {
            what.erase(0, tag_end + 2);
        }
        throw JobFileError("malformed JSON: " + what);
    }
    // Also checks that the root is an object before any key is looked up.
    const Fields top(root, "");

    CuttingJob job;
    // Set even when the file has no "options" key, so every job starts from the same option
    // values.
    job.options = Vardel::FirstStartOptimOptions();
    if (top.Has("material")) {
        // at() cannot throw here because Has has just confirmed the key.
        job.material = ReadMaterial(root.at("material"));
    }
    if (top.Has("options")) {
        job.options = ReadOptions(root.at("options"));
    }
    if (const json* sheets = ArrayField(root, "sheets")) {
        for (std::size_t i = 0; i < sheets->size(); ++i) {
            // Passes job.material as already read, which is why the material must be parsed before
            // the sheets.
            job.sheets.push_back(ReadSheet((*sheets)[i], ElementPath("sheets", i), job.material));
        }
    }
    if (const json* details = ArrayField(root, "details")) {
        for (std::size_t i = 0; i < details->size(); ++i) {
            job.details.push_back(ReadDetail((*details)[i], ElementPath("details", i)));
        }
    }
    // An absent or non-boolean key is handled by Flag: absent keeps the default, a wrong type
    // fails.
    top.Flag("virtual_cut", job.virtual_cut);
    // The default is used when the key is absent. The 0..2 range check runs only after Int, so a
    // string fails first with "expected an integer".
    int32_t decision = Vardel::lack_cut_with_stock;
    top.Int("stock_decision", decision);
    if (decision < 0 || decision > 2) {
        Fail("stock_decision", "must be 0, 1 or 2");
    }
    job.stock_decision = decision;
    ReadSolverChoice(top, job.solver);
    // JobLimitProblem gives an empty string when the job is acceptable; any other text is thrown
    // as the error unchanged.
    if (const std::string problem = JobLimitProblem(job); !problem.empty()) {
        throw JobFileError(problem);
    }
    return job;
}

namespace {

// Reads the whole stream, or fails when it holds more than the largest job
// file the tool takes.
bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text) {
    // Clears the output first, so on failure the caller is not left with a mix of old and new
    // text.
    text.clear();
    char buffer[1 << 16];
    // The last, partial chunk makes read() return false, yet gcount() still counts its bytes, so
    // it is appended. The next pass reads 0 bytes and ends the loop. At most limit plus one 64 KiB
    // chunk is held before returning false. A stream exactly `limit` bytes long passes, because
    // the test is strictly greater.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            return false;
        }
    }
    return true;
}

}  // namespace

CuttingJob ReadCuttingJob(const std::string& path) {
    // "-" means standard input, and messages then say "stdin" instead of "-".
    const std::string name = path == "-" ? std::string("stdin") : path;
    // The size is shown in whole megabytes, rounded down by integer division.
    const std::string too_large = "cannot read " + name + ": larger than " +
                                  std::to_string(kMaxJobFileBytes / (1024 * 1024)) + " MB";
    std::string text;
    if (path == "-") {
        if (!ReadAtMost(std::cin, kMaxJobFileBytes, text)) {
            throw JobFileError(too_large);
        }
        // End of stream sets eofbit and failbit, which is normal. Only badbit marks a real read
        // error.
        if (std::cin.bad()) {
            throw JobFileError("cannot read standard input");
        }
    } else {
        std::error_code error;
        // The error_code overloads do not throw. A missing path just fails both tests, and the
        // open below then reports it.
        if (std::filesystem::is_directory(path, error)) {
            throw JobFileError("cannot read " + path + ": it is a folder");
        }
        // Only regular files are checked for size before reading; pipes and other sources rely on
        // the cap in ReadAtMost. A file_size error skips this early refusal rather than failing.
        if (std::filesystem::is_regular_file(path, error)) {
            const auto size = std::filesystem::file_size(path, error);
            if (!error && size > kMaxJobFileBytes) {
                throw JobFileError(too_large);
            }
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            // The message adds the C library's text for the current errno.
            throw JobFileError("cannot read " + path + ": " + std::strerror(errno));
        }
        if (!ReadAtMost(file, kMaxJobFileBytes, text)) {
            throw JobFileError(too_large);
        }
        if (file.bad()) {
            throw JobFileError("cannot read " + path + ": " + std::strerror(errno));
        }
    }
    try {
        return ParseCuttingJob(text);
    } catch (const JobFileError& e) {
        // Prefixes every parse error with the source, as in "stdin: sheets[0].width: expected an
        // integer".
        throw JobFileError(name + ": " + e.what());
    }
}

}  // namespace Kerfmate
