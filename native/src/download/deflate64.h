#pragma once
// Decodes Deflate64 (ZIP method 9, "enhanced deflate"), which no packaged library reads: the Deflate
// format with a 64 KiB window, length code 285 carrying 16 extra bits (lengths 3 to 65538) and
// distance codes 30 and 31 (distances up to 65536).
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/result.h"

namespace talvo::download {

// Fills the buffer with up to `capacity` compressed bytes and answers how many; 0 at the end.
using CompressedSource = std::function<Result<std::size_t>(std::uint8_t* buffer, std::size_t capacity)>;
// Takes decoded bytes, in pieces of at most 64 KiB, in order.
using DecodedSink = std::function<Result<void>(const std::uint8_t* data, std::size_t size)>;

// Decodes one Deflate64 stream up to its final block. Damaged or truncated data fails with a
// text naming what is wrong; errors of the source or the sink are passed on unchanged.
Result<void> inflate64(const CompressedSource& source, const DecodedSink& sink);

}  // namespace talvo::download
