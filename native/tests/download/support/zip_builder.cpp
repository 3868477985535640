/*
 * Builds ZIP archives in memory from a list of entries and can write them to a file. For each
 * entry, compress picks a codec by the entry's method. build_zip then appends a local header, the
 * name, the extra field and the data to the archive, while it appends the matching central
 * directory record to a second buffer. After the last entry it appends the directory and an end
 * record that points at it. Every multi-byte field goes through the little-endian put helpers.
 */
#include "download/support/zip_builder.h"

#include <bzlib.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <fstream>
#include <stdexcept>

namespace talvo::testing {

namespace {

// Appends the value little-endian, low byte first: 0x1234 becomes 0x34 then 0x12, the byte order
// of every ZIP field.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

std::string deflate_raw(const std::string& input) {
    z_stream stream{};
    // Window bits of -15 make zlib write a raw Deflate stream with no zlib header or checksum, the
    // form ZIP stores. deflateBound sizes the buffer so that one Z_FINISH call can finish, and
    // total_out then trims it.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string output(deflateBound(&stream, input.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    deflate(&stream, Z_FINISH);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

std::string bzip2(const std::string& input) {
    // Room for the output: 100000 input bytes get 100000 + 1000 + 700 = 101700.
    // BZ2_bzBuffToBuffCompress writes the length it used back into length.
    std::string output(input.size() + input.size() / 100 + 700, '\0');
    auto length = static_cast<unsigned int>(output.size());
    BZ2_bzBuffToBuffCompress(output.data(), &length, const_cast<char*>(input.data()), static_cast<unsigned int>(input.size()), 9, 0, 0);
    output.resize(length);
    return output;
}

std::string xz(const std::string& input) {
    std::string output(lzma_stream_buffer_bound(input.size()), '\0');
    std::size_t position = 0;
    // Preset 6 with a CRC64 check. position starts at 0 and the encoder advances it to the end of
    // what it wrote, which then trims the buffer.
    lzma_easy_buffer_encode(6, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(input.data()), input.size(),
                            reinterpret_cast<uint8_t*>(output.data()), &position, output.size());
    output.resize(position);
    return output;
}

// ZIP's LZMA form: version 2 bytes, properties size 2 bytes, the 5 property bytes, then the raw
// LZMA1 stream with an end marker.
std::string zip_lzma(const std::string& input) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    // Room for the raw encoder's output: 100000 input bytes get 151024.
    std::string output(input.size() + input.size() / 2 + 1024, '\0');
    std::size_t position = 0;
    lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(input.data()), input.size(),
                           reinterpret_cast<uint8_t*>(output.data()), &position, output.size());
    output.resize(position);
    std::uint8_t properties[5];
    // The five property bytes come from the same filter that encoded the data, so the header
    // describes the stream that follows it.
    lzma_properties_encode(&filters[0], properties);
    std::string header;
    header += static_cast<char>(LZMA_VERSION_MAJOR);
    header += static_cast<char>(LZMA_VERSION_MINOR);
    put16(header, 5);
    header.append(reinterpret_cast<const char*>(properties), 5);
    return header + output;
}

std::string zstandard(const std::string& input) {
    std::string output(ZSTD_compressBound(input.size()), '\0');
    // Level 3. ZSTD_compress returns the number of bytes written, which becomes the output's
    // length.
    output.resize(ZSTD_compress(output.data(), output.size(), input.data(), input.size(), 3));
    return output;
}

std::string compress(const ZipEntry& entry) {
    switch (entry.method) {
    case ZipMethod::Stored:
        return entry.content;
    // Implode and Deflate64 entries carry ordinary Deflate data under their own method number, so
    // a reader sees that number without the matching data format.
    case ZipMethod::Implode:
    case ZipMethod::Deflate:
    case ZipMethod::Deflate64:
        return deflate_raw(entry.content);
    case ZipMethod::Bzip2:
        return bzip2(entry.content);
    case ZipMethod::Lzma:
        return zip_lzma(entry.content);
    case ZipMethod::Zstandard:
        return zstandard(entry.content);
    case ZipMethod::Xz:
        return xz(entry.content);
    }
    // Reached only for a method value outside the named enumerators, such as one made with a cast.
    throw std::logic_error("unknown method");
}

void put64(std::string& out, std::uint64_t value) {
    put32(out, static_cast<std::uint32_t>(value & 0xFFFFFFFF));
    put32(out, static_cast<std::uint32_t>(value >> 32));
}

// A ZIP64 field when the declared size is to be overstated, then the padding.
std::string extra_field(const ZipEntry& entry, std::size_t compressed_size) {
    std::string extra;
    // Header id 0x0001 with data size 16 introduces the ZIP64 sizes, uncompressed then compressed,
    // 8 bytes each. For content "hello" and an overstatement of 1 << 32, the declared uncompressed
    // size is 4294967301.
    if (entry.size_overstatement) {
        put16(extra, 0x0001);
        put16(extra, 16);
        put64(extra, entry.content.size() + entry.size_overstatement);
        put64(extra, compressed_size);
    }
    return extra + std::string(entry.extra_padding, '\0');
}

}  // namespace

ZipEntry ZipEntry::file(std::string name, std::string content, std::uint32_t unix_mode) {
    // The mode goes into the upper 16 bits of the external attributes, where Unix-made entries
    // keep it. Padding and overstatement stay 0 by their defaults.
    return ZipEntry{std::move(name), std::move(content), ZipMethod::Deflate, MadeBy::Unix, unix_mode << 16, false};
}

ZipEntry ZipEntry::directory(std::string name) {
    // The directory type with 0755 sits in the upper half, and 0x10, the DOS directory attribute,
    // sits in the lower half.
    return ZipEntry{std::move(name), {}, ZipMethod::Stored, MadeBy::Unix, (040755u << 16) | 0x10, false};
}

ZipEntry ZipEntry::symlink(std::string name, std::string target) {
    // The link target is the entry's content, stored uncompressed, under the symbolic-link file
    // type 0120000.
    return ZipEntry{std::move(name), std::move(target), ZipMethod::Stored, MadeBy::Unix, 0120777u << 16, false};
}

std::string build_zip(const std::vector<ZipEntry>& entries, DirectorySize directory_size) {
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        std::string data = compress(entry);
        auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                                    static_cast<uInt>(entry.content.size())));
        // Bit 0 marks encryption. Bit 1 on an LZMA entry tells readers the stream ends with an end
        // marker, and 0x0800 declares the names UTF-8.
        std::uint16_t flags = (entry.encrypted ? 0x0001 : 0) | (entry.method == ZipMethod::Lzma ? 0x0002 : 0) | 0x0800;
        // Where this local header starts; the directory record below stores it as 32 bits.
        auto offset = static_cast<std::uint32_t>(archive.size());
        auto method = static_cast<std::uint16_t>(entry.method);
        std::string extra = extra_field(entry, data.size());
        // When the size is overstated, both 32-bit size fields hold 0xFFFFFFFF so that readers
        // take the sizes from the ZIP64 field instead.
        std::uint32_t stored_compressed = entry.size_overstatement ? 0xFFFFFFFF : static_cast<std::uint32_t>(data.size());
        std::uint32_t stored_size = entry.size_overstatement ? 0xFFFFFFFF : static_cast<std::uint32_t>(entry.content.size());

        archive += "PK\x03\x04";
        put16(archive, 63);  // version needed
        put16(archive, flags);
        put16(archive, method);
        put32(archive, 0);  // time and date
        put32(archive, crc);
        put32(archive, stored_compressed);
        put32(archive, stored_size);
        put16(archive, static_cast<std::uint16_t>(entry.name.size()));
        put16(archive, static_cast<std::uint16_t>(extra.size()));
        archive += entry.name;
        archive += extra;
        archive += data;

        directory += "PK\x01\x02";
        // The high byte names the system from made_by and the low byte is 63, so a Unix entry
        // gives 0x033F. Readers use the system to decide how to read the external attributes.
        put16(directory, static_cast<std::uint16_t>((static_cast<std::uint16_t>(entry.made_by) << 8) | 63));
        put16(directory, 63);
        put16(directory, flags);
        put16(directory, method);
        put32(directory, 0);
        put32(directory, crc);
        put32(directory, stored_compressed);
        put32(directory, stored_size);
        put16(directory, static_cast<std::uint16_t>(entry.name.size()));
        put16(directory, static_cast<std::uint16_t>(extra.size()));
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, entry.external_attributes);
        put32(directory, offset);
        directory += entry.name;
        directory += extra;
    }
    // WithReservedRoom adds 4 to the directory size in the end record without adding any bytes, so
    // the declared size exceeds the real directory by 4.
    std::size_t reserved_room = directory_size == DirectorySize::WithReservedRoom ? 4 : 0;
    auto directory_offset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    // The end record holds disk numbers 0, the entry count twice (this disk and in total), the
    // directory's size and offset, and an empty comment.
    archive += "PK\x05\x06";
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, static_cast<std::uint16_t>(entries.size()));
    put16(archive, static_cast<std::uint16_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size() + reserved_room));
    put32(archive, directory_offset);
    put16(archive, 0);
    return archive;
}

void write_zip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, DirectorySize directory_size) {
    // The temporary stream truncates any existing file at path, and it is flushed and closed at
    // the end of the statement.
    std::ofstream(path, std::ios::binary) << build_zip(entries, directory_size);
}

}  // namespace talvo::testing
