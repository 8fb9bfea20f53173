// Runs a fuzz target without libFuzzer: every starting input as it is, then deterministic mutations
// of them (bit flips, truncations, byte overwrites, length-field stomps) until the time
// budget is spent. A crash or sanitizer report fails the test run like a libFuzzer finding.
//   target --seconds N [FILE_OR_FOLDER...]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The linked fuzz target supplies this function; its return value is ignored, so only a crash or
// sanitizer report counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, which still
// counts as a starting input.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Applies 1 to 8 random edits in place. An empty input becomes one random byte, because every edit
// needs a position inside the data.
void mutate(std::vector<uint8_t>& data, std::mt19937_64& rng) {
  if (data.empty()) {
    data.push_back(static_cast<uint8_t>(rng()));
    return;
  }
  const int edits = 1 + static_cast<int>(rng() % 8);
  // A truncation at position 0 empties the vector, and without this check the next rng() %
  // data.size() would divide by zero.
  for (int i = 0; i < edits && !data.empty(); ++i) {
    const size_t at = rng() % data.size();
    switch (rng() % 6) {
    case 0: data[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
    case 1: data[at] = static_cast<uint8_t>(rng()); break;
    case 2: data.resize(at); break; // truncate
    case 3: { // stomp a 32-bit little-endian field with an extreme value
      static const uint32_t extremes[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0xfffffffe, 0x10000};
      const uint32_t v = extremes[rng() % std::size(extremes)];
      // Writes the value little-endian but stops at the end of the data. For example, 0x10000 at
      // the last two bytes writes 00 00 and does not grow the input.
      for (size_t k = 0; k < 4 && at + k < data.size(); ++k) data[at + k] = static_cast<uint8_t>(v >> (8 * k));
      break;
    }
    case 4: { // duplicate a block
      const size_t len = std::min<size_t>(data.size() - at, 1 + rng() % 64);
      // The block is copied out first because inserting a range taken from data itself into data
      // is not allowed.
      std::vector<uint8_t> block(data.begin() + at, data.begin() + at + len);
      data.insert(data.begin() + rng() % data.size(), block.begin(), block.end());
      break;
    }
    // Adds 1 to 3 with uint8_t wrap-around, so 255 + 1 becomes 0.
    default: data[at] = static_cast<uint8_t>(data[at] + 1 + rng() % 3); break;
    }
  }
}

} // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  std::vector<std::vector<uint8_t>> starts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      // atof gives 0 for text that is not a number, which leaves no time for mutated runs.
      seconds = std::atof(argv[++i]);
      continue;
    }
    std::filesystem::path path(arg);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(path, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
      // Sorting makes the order of the starting inputs independent of the directory listing, so a
      // fixed seed picks the same sequence.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) starts.push_back(readFile(f));
    } else if (std::filesystem::is_regular_file(path, ec)) {
      starts.push_back(readFile(path));
    } else {
      std::cerr << "fuzz driver: no such starting input " << arg << "\n";
      return 2;
    }
  }
  // Keeps the mutation loop below from taking a modulus by zero. The empty input grows into a
  // single byte.
  if (starts.empty()) starts.emplace_back();

  for (const auto& start : starts) LLVMFuzzerTestOneInput(start.data(), start.size());

  // The fixed seed repeats the same input sequence on every run. How far along that sequence a run
  // gets still depends on timing.
  std::mt19937_64 rng(12345);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  size_t runs = starts.size();
  while (std::chrono::steady_clock::now() < deadline) {
    // Each run copies a starting input afresh, so edits never pile up from one run to the next.
    std::vector<uint8_t> input = starts[rng() % starts.size()];
    mutate(input, rng);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++runs;
  }
  std::cout << "fuzz driver: " << runs << " inputs, " << starts.size() << " starting inputs, no failure\n";
  return 0;
}
