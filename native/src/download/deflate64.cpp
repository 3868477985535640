/*
 * Decodes a Deflate64 stream in three layers. BitReader pulls compressed bytes from the source
 * into a 64 KiB buffer and hands out bits least significant first. HuffmanCode turns a list of
 * code lengths into a lookup table that decodes against that reader. Inflater walks the blocks and
 * writes every literal and copied byte into a 64 KiB ring window. The window goes to the sink each
 * time it fills, and once more, partly filled, after the final block, so the sink receives the
 * output in order.
 */
#include "download/deflate64.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace talvo::download {

namespace {

// The window holds the history that copies reach into and is also the unit of output; the largest
// distance, 65536, lands exactly on the oldest byte still held.
constexpr std::size_t window_size = 65536;
constexpr unsigned max_code_bits = 15;
constexpr unsigned end_of_block = 256;

// Indexed by length symbol minus 257: symbol 265 is index 8, base 11 with 1 extra bit, so lengths
// 11 or 12; the last entry gives 3 plus up to 65535.
constexpr std::array<std::uint16_t, 29> length_base = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 3};
// Code 285 is where Deflate64 differs from Deflate: 16 extra bits instead of the fixed length 258.
constexpr std::array<std::uint8_t, 29> length_extra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 16};
// Codes 30 and 31 reach back into the second half of the 64 KiB window.
constexpr std::array<std::uint32_t, 32> distance_base = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                                         49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                                         2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
// Code 31 has base 49153 and 14 extra bits, so 49153 + 16383 = 65536 at most.
constexpr std::array<std::uint8_t, 32> distance_extra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                                                         7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
// The order in which a dynamic block header sends the 3-bit lengths of the code-length code;
// lengths not sent stay 0.
constexpr std::array<std::uint8_t, 19> code_length_order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Every damage message starts with the same prefix, so callers can tell bad data from source or
// sink errors.
std::unexpected<std::string> damaged(const char* what) { return fail(std::string("Invalid Deflate64 data: ") + what); }

// Reads the stream's bits, least significant first. Past the end of the input it supplies zero
// bits so that a code can be looked up, but consuming any of them is an error.
class BitReader {
public:
    explicit BitReader(const CompressedSource& source) : source_(source) {}

    // Leaves the bits in place; a code lookup peeks the table width and then drops only the code's
    // real length.
    Result<std::uint32_t> peek(unsigned count) {
        TRY_VOID(fill(count));
        return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << count) - 1));
    }

    Result<void> drop(unsigned count) {
        // Only real input bits may be consumed; the zero padding added past the end only makes a
        // lookup possible.
        if (count > available_ - padding_) return fail("Truncated Deflate64 data");
        bits_ >>= count;
        available_ -= count;
        return {};
    }

    Result<std::uint32_t> take(unsigned count) {
        std::uint32_t value = TRY(peek(count));
        TRY_VOID(drop(count));
        return value;
    }

    // The unconsumed real bits, modulo 8, are what is left of the current byte, so dropping them
    // lands on a byte boundary.
    Result<void> align_to_byte() { return drop((available_ - padding_) % 8); }

private:
    Result<void> fill(unsigned count) {
        while (available_ < count) {
            // The source is asked again only when the buffer is used up, and never after it has
            // once answered 0.
            if (next_ == end_ && !at_end_) {
                end_ = TRY(source_(buffer_.data(), buffer_.size()));
                next_ = 0;
                at_end_ = end_ == 0;
            }
            std::uint64_t byte = 0;
            if (next_ < end_) {
                byte = buffer_[next_++];
            } else {
                // Past the end a zero byte is supplied and counted as padding, so drop can refuse
                // it.
                padding_ += 8;
            }
            // New bytes sit above the held bits; since at most 16 bits are asked for, fewer than
            // 24 are ever held, well within 64.
            bits_ |= byte << available_;
            available_ += 8;
        }
        return {};
    }

    const CompressedSource& source_;
    std::array<std::uint8_t, 65536> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    bool at_end_ = false;
    std::uint64_t bits_ = 0;
    unsigned available_ = 0;
    unsigned padding_ = 0;
};

// A canonical Huffman code as a table indexed by the next `bits` input bits.
class HuffmanCode {
public:
    // Builds a canonical code. The check on `left` rejects lengths that claim more patterns than
    // exist; a code that leaves patterns unused is accepted. Lengths {2,1,3,3} for symbols A,B,C,D
    // give count[1]=1, count[2]=1, count[3]=2; `left` goes 2−1=1, 2−1=1, 2−2=0.
    static Result<HuffmanCode> build(const std::uint8_t* lengths, std::size_t symbols) {
        std::array<std::uint16_t, max_code_bits + 1> count{};
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) ++count[lengths[symbol]];
        count[0] = 0;
        int left = 1;
        unsigned longest = 0;
        for (unsigned length = 1; length <= max_code_bits; ++length) {
            left = (left << 1) - count[length];
            if (left < 0) return damaged("over-subscribed code");
            if (count[length]) longest = length;
        }
        HuffmanCode code;
        // A code with no symbols gets a one-bit table of zeros, so any decode of it fails.
        code.bits_ = longest == 0 ? 1 : longest;
        code.entries_.assign(std::size_t{1} << code.bits_, 0);
        std::array<std::uint32_t, max_code_bits + 2> next{};
        // The first code of each length: for the example, next[1]=0, next[2]=(0+1)<<1=2,
        // next[3]=(2+1)<<1=6, so B=0, A=10, C=110, D=111.
        for (unsigned length = 1; length <= max_code_bits; ++length) next[length + 1] = (next[length] + count[length]) << 1;
        for (std::size_t symbol = 0; symbol < symbols; ++symbol) {
            unsigned length = lengths[symbol];
            if (!length) continue;
            // Codes are stored bit-reversed because the reader delivers the first code bit lowest.
            // Each code fills every slot whose low bits match it: with 3-bit slots B (0) fills
            // 0,2,4,6; A (reversed 01) fills 1 and 5; C fills 3 and D fills 7.
            std::uint32_t reversed = reverse(next[length]++, length);
            for (std::size_t at = reversed; at < code.entries_.size(); at += std::size_t{1} << length)
                code.entries_[at] = static_cast<std::uint16_t>(symbol << 4 | length);
        }
        return code;
    }

    Result<unsigned> decode(BitReader& bits) const {
        // Near the end the peek may include padding; the drop below fails only if the matched code
        // itself reaches into it.
        std::uint16_t entry = entries_[TRY(bits.peek(bits_))];
        // Codes may be incomplete (a distance code with one symbol); the unused patterns are invalid.
        if (!entry) return damaged("invalid code");
        TRY_VOID(bits.drop(entry & 0xF));
        return entry >> 4;
    }

private:
    // Reverses the low `length` bits: 110 becomes 011.
    static std::uint32_t reverse(std::uint32_t code, unsigned length) {
        std::uint32_t reversed = 0;
        for (unsigned i = 0; i < length; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
        return reversed;
    }

    unsigned bits_ = 1;
    std::vector<std::uint16_t> entries_;  // symbol << 4 | length; 0 where no code matches
};

class Inflater {
public:
    Inflater(const CompressedSource& source, const DecodedSink& sink) : bits_(source), sink_(sink) {}

    Result<void> run() {
        for (bool last = false; !last;) {
            // The first header bit marks the final block and the next two bits the block type;
            // type 3 is refused.
            last = TRY(bits_.take(1)) == 1;
            switch (TRY(bits_.take(2))) {
            case 0: TRY_VOID(stored_block()); break;
            case 1: TRY_VOID(fixed_block()); break;
            case 2: TRY_VOID(dynamic_block()); break;
            default: return damaged("invalid block type");
            }
        }
        // Hands over whatever the window holds since its last flush, possibly nothing.
        return sink_(window_.data(), position_);
    }

private:
    // Also counts every byte ever output in total_, which bounds how far back a copy may reach.
    Result<void> put(std::uint8_t byte) {
        window_[position_++] = byte;
        total_ += 1;
        // A full window goes to the sink and writing wraps to its start.
        if (position_ < window_size) return {};
        position_ = 0;
        return sink_(window_.data(), window_size);
    }

    Result<void> stored_block() {
        // Stored data begins on a byte boundary, with its 16-bit length and that length's ones'
        // complement.
        TRY_VOID(bits_.align_to_byte());
        std::uint32_t length = TRY(bits_.take(16));
        std::uint32_t complement = TRY(bits_.take(16));
        if ((length ^ 0xFFFF) != complement) return damaged("stored block length");
        for (; length > 0; --length) TRY_VOID(put(static_cast<std::uint8_t>(TRY(bits_.take(8)))));
        return {};
    }

    Result<void> fixed_block() {
        // The fixed codes are built on the first fixed block and reused for later ones.
        if (!fixed_literals_) {
            std::array<std::uint8_t, 288> literal{};
            for (std::size_t symbol = 0; symbol < literal.size(); ++symbol)
                literal[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
            std::array<std::uint8_t, 32> distance{};
            distance.fill(5);
            fixed_literals_ = TRY(HuffmanCode::build(literal.data(), literal.size()));
            fixed_distances_ = TRY(HuffmanCode::build(distance.data(), distance.size()));
        }
        return codes(*fixed_literals_, *fixed_distances_);
    }

    Result<void> dynamic_block() {
        // HLIT, HDIST and HCLEN: 257–288 literal lengths, 1–32 distance lengths and 4–19
        // code-length lengths.
        unsigned literal_count = TRY(bits_.take(5)) + 257;
        unsigned distance_count = TRY(bits_.take(5)) + 1;
        unsigned length_code_count = TRY(bits_.take(4)) + 4;
        if (literal_count > 286) return damaged("too many length or distance codes");

        std::array<std::uint8_t, 19> code_lengths{};
        for (unsigned i = 0; i < length_code_count; ++i) code_lengths[code_length_order[i]] = static_cast<std::uint8_t>(TRY(bits_.take(3)));
        HuffmanCode length_code = TRY(HuffmanCode::build(code_lengths.data(), code_lengths.size()));

        std::array<std::uint8_t, 286 + 32> lengths{};
        // Literal and distance lengths arrive as one run, so a repeat may cross from the literal
        // part into the distance part.
        for (unsigned at = 0; at < literal_count + distance_count;) {
            unsigned symbol = TRY(length_code.decode(bits_));
            if (symbol < 16) {
                lengths[at++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            unsigned times = 0;
            // 16 repeats the previous length 3–6 times; 17 writes 3–10 zeros and 18 writes 11–138
            // zeros, since `repeated` stays 0.
            if (symbol == 16) {
                if (at == 0) return damaged("repeat with no previous length");
                repeated = lengths[at - 1];
                times = 3 + TRY(bits_.take(2));
            } else if (symbol == 17) {
                times = 3 + TRY(bits_.take(3));
            } else {
                times = 11 + TRY(bits_.take(7));
            }
            if (at + times > literal_count + distance_count) return damaged("too many code lengths");
            while (times--) lengths[at++] = repeated;
        }
        // A block whose literal code cannot express end-of-block could never finish.
        if (lengths[end_of_block] == 0) return damaged("no end-of-block code");
        HuffmanCode literals = TRY(HuffmanCode::build(lengths.data(), literal_count));
        // The distance lengths follow the literal lengths in the same array.
        HuffmanCode distances = TRY(HuffmanCode::build(lengths.data() + literal_count, distance_count));
        return codes(literals, distances);
    }

    Result<void> codes(const HuffmanCode& literals, const HuffmanCode& distances) {
        for (;;) {
            unsigned symbol = TRY(literals.decode(bits_));
            if (symbol < 256) {
                TRY_VOID(put(static_cast<std::uint8_t>(symbol)));
                continue;
            }
            if (symbol == end_of_block) return {};
            // Symbols 286 and 287, which only the fixed code can produce, give indexes 29 and 30
            // and are refused.
            symbol -= 257;
            if (symbol >= length_base.size()) return damaged("invalid length code");
            std::uint32_t length = length_base[symbol] + TRY(bits_.take(length_extra[symbol]));
            unsigned distance_symbol = TRY(distances.decode(bits_));
            // The distance code has at most 32 symbols, so the symbol always indexes the tables.
            std::uint32_t distance = distance_base[distance_symbol] + TRY(bits_.take(distance_extra[distance_symbol]));
            // A copy may reach back only as far as bytes already output in this stream.
            if (distance > total_) return damaged("distance too far back");
            // Adding window_size before subtracting keeps the index from going negative; at
            // position 10 with distance 20 it gives 65526.
            std::size_t from = (position_ + window_size - distance) % window_size;
            // Copying one byte at a time lets a copy overlap its own output: distance 1 with
            // length 10 repeats the last byte ten times.
            while (length--) {
                TRY_VOID(put(window_[from]));
                from = (from + 1) % window_size;
            }
        }
    }

    BitReader bits_;
    const DecodedSink& sink_;
    std::vector<std::uint8_t> window_ = std::vector<std::uint8_t>(window_size);
    std::size_t position_ = 0;
    std::uint64_t total_ = 0;
    std::optional<HuffmanCode> fixed_literals_;
    std::optional<HuffmanCode> fixed_distances_;
};

}  // namespace

Result<void> inflate64(const CompressedSource& source, const DecodedSink& sink) {
    // The inflater embeds a 64 KiB input buffer and owns the window, so it is allocated on the
    // heap rather than the stack.
    auto inflater = std::make_unique<Inflater>(source, sink);
    return inflater->run();
}

}  // namespace talvo::download
