/*
 * Tests inflate64, the Deflate64 decoder, with streams written bit by bit through BitWriter, with
 * damaged streams that must fail with a set message, and with an archive made by the 7z command.
 * The local inflate wraps the decoder with a source that hands out the input in pieces of up to
 * the requested capacity and a sink that collects the output, so each test compares one decoded
 * string.
 */
#include "download/deflate64.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "download/unique_fd.h"
#include "download/zip_directory.h"
#include "support/temp_dir.h"

namespace talvo::download {
namespace {

namespace fs = std::filesystem;

// Writes a Deflate64 stream by hand: header fields and extra bits least significant bit first,
// Huffman codes most significant bit first.
class BitWriter {
public:
    void bits(std::uint32_t value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) push((value >> i) & 1);
    }
    void code(std::uint32_t value, unsigned length) {
        for (unsigned i = length; i-- > 0;) push((value >> i) & 1);
    }
    // A literal or length symbol of the fixed code.
    void fixed_symbol(unsigned symbol) {
        // The fixed code ranges: symbols 0 to 143 take 8 bits from 0x30, 144 to 255 take 9 bits
        // from 0x190, 256 to 279 take 7 bits from 0, and 280 to 287 take 8 bits from 0xC0; '!'
        // (33) becomes 0x51 in 8 bits.
        if (symbol < 144) return code(0x30 + symbol, 8);
        if (symbol < 256) return code(0x190 + symbol - 144, 9);
        if (symbol < 280) return code(symbol - 256, 7);
        code(0xC0 + symbol - 280, 8);
    }
    void stored_block(const std::string& data, bool last) {
        bits(last, 1);
        bits(0, 2);
        while (count_ % 8) push(0);
        // After the pad to a byte boundary come LEN and its ones' complement NLEN, each 16 bits,
        // so a block holds at most 65535 bytes.
        bits(static_cast<std::uint32_t>(data.size()), 16);
        bits(static_cast<std::uint32_t>(data.size()) ^ 0xFFFF, 16);
        for (char c : data) bits(static_cast<unsigned char>(c), 8);
    }
    std::string bytes() const { return out_; }

private:
    // Opens a fresh zero byte whenever count_ reaches a multiple of 8, then sets the bit at
    // position count_ % 8, so each byte fills from its lowest bit.
    void push(unsigned bit) {
        if (count_ % 8 == 0) out_ += '\0';
        out_.back() = static_cast<char>(out_.back() | bit << (count_ % 8));
        ++count_;
    }
    std::string out_;
    std::size_t count_ = 0;
};

Result<std::string> inflate(const std::string& compressed) {
    std::size_t at = 0;
    std::string output;
    auto source = [&](std::uint8_t* buffer, std::size_t capacity) -> Result<std::size_t> {
        // Hands out at most capacity of the remaining bytes and returns 0 once the input is used
        // up.
        std::size_t n = std::min(capacity, compressed.size() - at);
        std::copy_n(compressed.data() + at, n, buffer);
        at += n;
        return n;
    };
    auto sink = [&](const std::uint8_t* data, std::size_t size) -> Result<void> {
        // Every piece the decoder writes must be at most 65536 bytes.
        EXPECT_LE(size, 65536u);
        output.append(reinterpret_cast<const char*>(data), size);
        return {};
    };
    TRY_VOID(inflate64(source, sink));
    return output;
}

std::string random_bytes(std::size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(generator());
    return data;
}

// Appends a copy of `length` bytes from `distance` back, byte by byte as the format defines it.
void copy_back(std::string& data, std::size_t distance, std::size_t length) {
    // Copying one byte at a time lets length exceed distance: the copy then rereads bytes it has
    // just appended.
    for (std::size_t i = 0; i < length; ++i) data += data[data.size() - distance];
}

TEST(Deflate64, LengthCode285CarriesSixteenExtraBitsAndCodes30And31ReachTheWholeWindow) {
    std::string first = random_bytes(65000, 1);
    BitWriter stream;
    // A stored block puts 65000 bytes of history in place; the first copy below grows the output
    // to 125003 bytes, enough for a distance of 65536.
    stream.stored_block(first.substr(0, 65000), false);
    std::string expected = first;

    stream.bits(1, 1);  // last block, fixed codes
    // Block type 1: fixed Huffman codes.
    stream.bits(1, 2);
    // Length 3 + 60000 from 40000 back: code 285 (16 extra bits), distance code 30 (base 32769).
    stream.fixed_symbol(285);
    stream.bits(60000, 16);
    stream.code(30, 5);
    // Distance extra bits: 40000 - 32769 = 7231 in 14 bits; for code 31 below, 65536 - 49153 =
    // 16383 fills all 14.
    stream.bits(40000 - 32769, 14);
    copy_back(expected, 40000, 60003);
    // Length 10 (code 264) from the far edge of the window: distance code 31, 65536 back.
    stream.fixed_symbol(264);
    stream.code(31, 5);
    stream.bits(65536 - 49153, 14);
    copy_back(expected, 65536, 10);
    stream.fixed_symbol('!');
    expected += '!';
    stream.fixed_symbol(256);

    auto decoded = inflate(stream.bytes());
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(decoded->size(), expected.size());
    EXPECT_TRUE(*decoded == expected);
}

struct DamagedCase {
    const char* name;
    std::string stream;
    const char* error;
};

std::string distance_beyond_output() {
    BitWriter stream;
    stream.bits(1, 1);
    stream.bits(1, 2);
    stream.fixed_symbol('a');
    stream.fixed_symbol(257);  // length 3
    stream.code(1, 5);         // distance 2, with one byte written
    stream.fixed_symbol(256);
    return stream.bytes();
}

// Drops the last 4 of the 12 stored bytes, so the stream ends inside the block's data.
std::string cut_short() {
    BitWriter stream;
    stream.stored_block("twelve bytes", true);
    std::string bytes = stream.bytes();
    return bytes.substr(0, bytes.size() - 4);
}

std::string reserved_block_type() {
    BitWriter stream;
    stream.bits(1, 1);
    // Block type 3 is reserved and has no meaning.
    stream.bits(3, 2);
    return stream.bytes();
}

std::string bad_stored_length() {
    BitWriter stream;
    stream.bits(1, 1);
    stream.bits(0, 2);
    // Five zero bits pad the 3 header bits to a byte boundary before LEN and NLEN.
    stream.bits(0, 5);
    stream.bits(4, 16);
    stream.bits(4, 16);  // not the complement
    return stream.bytes();
}

class Deflate64Damaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(Deflate64Damaged, FailsWithATextAndNoCrash) {
    auto decoded = inflate(GetParam().stream);
    ASSERT_FALSE(decoded.has_value());
    EXPECT_EQ(decoded.error(), GetParam().error);
}

// Each case is named by its name field, so a failure shows which stream broke.
INSTANTIATE_TEST_SUITE_P(
    Table, Deflate64Damaged,
    ::testing::Values(DamagedCase{"distance_beyond_output", distance_beyond_output(), "Invalid Deflate64 data: distance too far back"},
                      DamagedCase{"cut_short", cut_short(), "Truncated Deflate64 data"},
                      DamagedCase{"empty", "", "Truncated Deflate64 data"},
                      DamagedCase{"reserved_block_type", reserved_block_type(), "Invalid Deflate64 data: invalid block type"},
                      DamagedCase{"bad_stored_length", bad_stored_length(), "Invalid Deflate64 data: stored block length"}),
    [](const auto& info) { return info.param.name; });

// What 7-Zip writes: dynamic blocks over several windows, with long matches far back.
TEST(Deflate64, DecodesWhat7ZipWrites) {
    testing::TempDir temp;
    std::string block = random_bytes(40000, 2);
    // The block repeats 60000 bytes after its first copy, within the 65536-byte window, and the
    // long zero run and the repeated text lines give the compressor further matches.
    std::string content = block + random_bytes(20000, 3) + block + std::string(200000, '\0') + block;
    for (int i = 0; i < 2000; ++i) content += "line " + std::to_string(i * 7919 % 1000) + " of the level script\n";
    testing::write_file(temp / "level.dat", content);
    std::string command = "cd '" + temp.path().string() + "' && 7z a -tzip -mm=Deflate64 -mx=9 build.zip level.dat > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "7z (p7zip-full) must be installed";

    UniqueFd archive(::open((temp / "build.zip").c_str(), O_RDONLY | O_CLOEXEC));
    auto records = read_zip_directory(archive.get());
    ASSERT_TRUE(records.has_value()) << records.error();
    ASSERT_EQ(records->size(), 1u);
    const ZipDirectoryRecord& record = records->front();
    // Method 9 is Deflate64 in the ZIP format.
    EXPECT_EQ(record.method, 9);
    EXPECT_EQ(record.uncompressed_size, content.size());
    auto data_offset = zip_data_offset(archive.get(), record);
    ASSERT_TRUE(data_offset.has_value()) << data_offset.error();
    // The compressed bytes start at the offset zip_data_offset reports and run for compressed_size
    // bytes.
    std::string compressed = testing::read_file(temp / "build.zip").substr(*data_offset, record.compressed_size);

    auto decoded = inflate(compressed);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(decoded->size(), content.size());
    EXPECT_TRUE(*decoded == content);
}

}  // namespace
}  // namespace talvo::download
