// The plain driver of a fuzz target for the test build: runs the target on
// its seeds, then on a fixed number of mutations of them made by a random
// generator with a fixed seed, so every run feeds the same inputs.
//
//   NAME_fuzz_test [--mutations=N] [--skip=FILE]... SEED...
//
// A SEED is a file or a folder of files; --skip leaves out a seed by its
// file name (a known fault being fixed elsewhere). When an input ends the
// process, it is written to fuzz-crash-NAME in the current folder first.
// A target's fuzz-crash file run as the only seed repeats the fault.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define KERFMATE_HAS_SANITIZER_CALLBACK 1
#endif

#include "fuzz_target.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------- the input running now

// Kept where a signal handler can write it out without allocating.
struct Current {
    const Bytes* input = nullptr;
    char crash_path[512] = {};
    char what[512] = {};
} current;

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0) {
            return;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
}

void DumpCurrent() {
    if (current.input == nullptr) {
        return;
    }
    const int fd = open(current.crash_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteAll(fd, current.input->data(), current.input->size());
        close(fd);
    }
    WriteAll(2, "fuzz input: ", 12);
    WriteAll(2, current.what, std::strlen(current.what));
    WriteAll(2, ", written to ", 13);
    WriteAll(2, current.crash_path, std::strlen(current.crash_path));
    WriteAll(2, "\n", 1);
    current.input = nullptr;
}

#ifdef KERFMATE_HAS_SANITIZER_CALLBACK
// An undefined behaviour report ends the process with abort(), whose signal
// writes the input out, unless UBSAN_OPTIONS says otherwise.
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1";
}
#endif

extern "C" void OnFatalSignal(int signal) {
    DumpCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// ---------------------------------------------------------------- mutations

// A small generator whose sequence is the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }

private:
    uint64_t state_;
};

// Bytes that mean something to one of the formats read.
constexpr char kSpecialText[] = "\0\t\n\r \"',;.-+0129<>/=[]{}#&:\xA0\xC2\xD0\xFF";
constexpr std::string_view kSpecialBytes(kSpecialText, sizeof kSpecialText - 1);

// Numbers at the edges of what the readers take.
constexpr std::string_view kNumbers[] = {"0",
                                         "-1",
                                         "1",
                                         "2147483647",
                                         "2147483648",
                                         "-2147483648",
                                         "4294967296",
                                         "46340",
                                         "46341",
                                         "100000",
                                         "100001",
                                         "1e999",
                                         "-0",
                                         "0.5",
                                         "1,000",
                                         "nan",
                                         "inf",
                                         "1e308",
                                         "99999999999999999999",
                                         "9223372036854775807",
                                         "3.4e39"};

constexpr int32_t kIntegers[] = {0, -1, 1, 2, 255, 256, 65535, 0x7FFFFFFF, INT32_MIN, 46341};

constexpr size_t kLargestInput = 1 << 20;

void Insert(Bytes& b, size_t at, std::string_view text) {
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), text.begin(), text.end());
}

// Replaces a number found from a random place on with an edge number.
void ReplaceNumber(Bytes& b, Random& random) {
    const auto is_digit = [](uint8_t c) { return c >= '0' && c <= '9'; };
    size_t start = random.Below(b.size());
    while (start < b.size() && !is_digit(b[start])) {
        ++start;
    }
    if (start == b.size()) {
        return;
    }
    if (start > 0 && b[start - 1] == '-') {
        --start;
    }
    size_t end = start + 1;
    while (end < b.size() && (is_digit(b[end]) || b[end] == '.')) {
        ++end;
    }
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(start),
            b.begin() + static_cast<std::ptrdiff_t>(end));
    Insert(b, start, kNumbers[random.Below(std::size(kNumbers))]);
}

void MutateOnce(Bytes& b, const std::vector<Bytes>& seeds, Random& random) {
    const size_t at = random.Below(b.size() + 1);
    switch (random.Below(8)) {
        case 0:  // flip a bit
            if (!b.empty()) {
                b[random.Below(b.size())] ^= static_cast<uint8_t>(1u << random.Below(8));
            }
            break;
        case 1:  // a special byte in place of one
            if (!b.empty()) {
                b[random.Below(b.size())] =
                    static_cast<uint8_t>(kSpecialBytes[random.Below(kSpecialBytes.size())]);
            }
            break;
        case 2:  // a special byte more
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                     static_cast<uint8_t>(kSpecialBytes[random.Below(kSpecialBytes.size())]));
            break;
        case 3: {  // a few bytes less
            const size_t n = std::min(b.size() - std::min(at, b.size()), 1 + random.Below(16));
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                    b.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 4: {  // a piece of the input repeated
            if (b.empty()) {
                break;
            }
            const size_t from = random.Below(b.size());
            const size_t n = std::min(b.size() - from, 1 + random.Below(64));
            const Bytes piece(b.begin() + static_cast<std::ptrdiff_t>(from),
                              b.begin() + static_cast<std::ptrdiff_t>(from + n));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
            break;
        }
        case 5: {  // a piece of another seed
            const Bytes& other = seeds[random.Below(seeds.size())];
            if (other.empty()) {
                break;
            }
            const size_t from = random.Below(other.size());
            const size_t n = std::min(other.size() - from, 1 + random.Below(256));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                     other.begin() + static_cast<std::ptrdiff_t>(from),
                     other.begin() + static_cast<std::ptrdiff_t>(from + n));
            break;
        }
        case 6:
            ReplaceNumber(b, random);
            break;
        default: {  // an edge integer over four bytes, as binary files hold them
            if (b.size() < 4) {
                break;
            }
            const size_t where = random.Below(b.size() - 3);
            const auto v = static_cast<uint32_t>(kIntegers[random.Below(std::size(kIntegers))]);
            for (int i = 0; i < 4; ++i) {
                b[where + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
            }
            break;
        }
    }
    if (b.size() > kLargestInput) {
        b.resize(kLargestInput);
    }
}

// ---------------------------------------------------------------- seeds

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Seed {
    std::string name;
    Bytes bytes;
};

std::vector<Seed> ReadSeeds(const std::vector<std::string>& paths,
                            const std::set<std::string>& skipped) {
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        if (fs::is_directory(p)) {
            for (const auto& entry : fs::directory_iterator(p)) {
                if (entry.is_regular_file() && entry.path().filename() != "README.md") {
                    files.push_back(entry.path());
                }
            }
        } else {
            files.emplace_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Seed> seeds;
    for (const fs::path& file : files) {
        if (skipped.count(file.filename().string()) == 0) {
            seeds.push_back({file.filename().string(), ReadFile(file)});
        }
    }
    return seeds;
}

void Run(const Bytes& input, const std::string& what) {
    current.input = &input;
    std::snprintf(current.what, sizeof current.what, "%s", what.c_str());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    current.input = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    long mutations = 0;
    std::set<std::string> skipped;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.rfind("--mutations=", 0) == 0) {
            mutations = std::stol(std::string(a.substr(12)));
        } else if (a.rfind("--skip=", 0) == 0) {
            skipped.insert(std::string(a.substr(7)));
        } else {
            paths.emplace_back(a);
        }
    }
    const std::string target = fs::path(argv[0]).filename().string();
    std::snprintf(current.crash_path, sizeof current.crash_path, "fuzz-crash-%s", target.c_str());
#ifdef KERFMATE_HAS_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(DumpCurrent);
#endif
    for (const int s : {SIGABRT, SIGSEGV, SIGFPE, SIGILL, SIGBUS}) {
        std::signal(s, OnFatalSignal);
    }
    LLVMFuzzerInitialize(&argc, &argv);

    const std::vector<Seed> seeds = ReadSeeds(paths, skipped);
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no seeds in the paths given\n", target.c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    Run({}, "the empty input");
    std::vector<Bytes> bytes;
    for (const Seed& seed : seeds) {
        Run(seed.bytes, "seed " + seed.name);
        bytes.push_back(seed.bytes);
    }
    Random random(20240611);
    for (long m = 0; m < mutations; ++m) {
        const size_t from = random.Below(seeds.size());
        Bytes input = bytes[from];
        const size_t rounds = 1 + random.Below(4);
        for (size_t r = 0; r < rounds; ++r) {
            MutateOnce(input, bytes, random);
        }
        Run(input, "mutation " + std::to_string(m) + " of seed " + seeds[from].name);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seeds and %ld mutations in %.1f s, no fault\n", target.c_str(),
                seeds.size(), mutations, seconds);
    return 0;
}
