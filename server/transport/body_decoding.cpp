/*
 * Turns a body into its decoded form according to its encoding's name, which is compared without
 * regard to case or surrounding blanks. Compressed bodies are inflated piece by piece into a
 * separate string, and the caller's body is replaced only once the whole stream has proved good
 * and within the limit.
 */
#include "transport/body_decoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <zlib.h>

namespace brisklane::server::transport {

namespace {

std::string lowerTrimmed(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    const auto end = text.find_last_not_of(" \t");
    std::string out(start == std::string_view::npos ? std::string_view()
                                                    : text.substr(start, end - start + 1));
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// zlib's stream, ended however the decoding ends.
struct Inflater {
    z_stream stream{};
    bool started = false;
    ~Inflater() {
        if (started)
            inflateEnd(&stream);
    }
};

// gzip and zlib (what HTTP calls deflate) both, told apart by their header.
Decoding inflated(std::string& body, std::size_t maxBytes) {
    Inflater inflater;
    // 15 allows the largest window, and adding 32 has zlib detect a gzip or zlib header by itself.
    if (inflateInit2(&inflater.stream, 15 + 32) != Z_OK)
        return Decoding::Damaged;
    inflater.started = true;
    inflater.stream.next_in = reinterpret_cast<Bytef*>(body.data());
    inflater.stream.avail_in = static_cast<uInt>(body.size());
    std::string out;
    std::array<char, 64 * 1024> piece{};
    for (;;) {
        inflater.stream.next_out = reinterpret_cast<Bytef*>(piece.data());
        inflater.stream.avail_out = static_cast<uInt>(piece.size());
        const int result = inflate(&inflater.stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            return Decoding::Damaged;
        const std::size_t produced = piece.size() - inflater.stream.avail_out;
        // Checked before appending, so the output never passes the limit; the excess is at most
        // the one piece already inflated.
        if (out.size() + produced > maxBytes)
            return Decoding::TooLarge;
        out.append(piece.data(), produced);
        if (result == Z_STREAM_END)
            break;
        // With no input left and nothing produced, the stream was cut off before its end.
        if (inflater.stream.avail_in == 0 && produced == 0)
            return Decoding::Damaged;
    }
    // Bytes after the end of the stream, a second gzip member included, make the body damaged.
    if (inflater.stream.avail_in != 0)
        return Decoding::Damaged;
    body = std::move(out);
    return Decoding::Done;
}

} // namespace

Decoding decodeBody(std::string_view encoding, std::string& body, std::size_t maxBytes) {
    const std::string name = lowerTrimmed(encoding);
    if (name.empty() || name == "identity")
        return Decoding::Done;
    if (name == "gzip" || name == "x-gzip" || name == "deflate")
        return inflated(body, maxBytes);
    return Decoding::Unsupported;
}

} // namespace brisklane::server::transport
