// CP866 to and from another terminal encoding through iconv, by way of UTF-32.
#include "codec/iconv_codec.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <iterator>

#include "core/cp866.h"
#include "core/lack_of_memory.h"

namespace codec {
namespace {

const char* const kUtf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
// NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1 by definition.
const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
const std::size_t kIconvError = static_cast<std::size_t>(-1);

// iconv_open, but tried once more for a codeset it does not know (EINVAL): a module that could
// not be loaded for lack of memory looks the same. Memory that is still short ends the run at the
// program's next allocation.
iconv_t OpenConversion(const char* to, const char* from) {
  const iconv_t cd = ::iconv_open(to, from);
  return cd == kFailed && errno == EINVAL ? ::iconv_open(to, from) : cd;
}

}  // namespace

std::unique_ptr<IconvCodec> IconvCodec::Open(const std::string& codeset) {
  // iconv's own lack of memory is the program's.
  const iconv_t encoder = OpenConversion(codeset.c_str(), kUtf32);
  if (encoder == kFailed) {
    if (errno == ENOMEM) reg::LackOfMemory();
    return nullptr;
  }
  const iconv_t decoder = OpenConversion(kUtf32, codeset.c_str());
  if (decoder == kFailed) {
    const int error = errno;
    ::iconv_close(encoder);
    if (error == ENOMEM) reg::LackOfMemory();
    return nullptr;
  }
  std::unique_ptr<IconvCodec> codec(new IconvCodec(decoder));
  bool keeps_ascii = true;
  for (unsigned b = 0; b < 256; ++b) {
    char32_t cp = reg::cp866::ShownCodePoint(static_cast<unsigned char>(b));
    char* in = reinterpret_cast<char*>(&cp);
    std::size_t in_left = sizeof cp;
    EncodedByte<kMaxLength>& e = codec->encode_[b];
    char* out = e.bytes;
    std::size_t out_left = kMaxLength;
    ::iconv(encoder, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(encoder, &in, &in_left, &out, &out_left) == kIconvError ||
        ::iconv(encoder, nullptr, nullptr, &out, &out_left) == kIconvError) {
      e = {1, {static_cast<char>(reg::cp866::kReplacement)}};
    } else {
      e.length = static_cast<unsigned char>(kMaxLength - out_left);
    }
    if (cp < 0x80)
      keeps_ascii = keeps_ascii && e.length == 1 && e.bytes[0] == static_cast<char>(cp);
  }
  ::iconv_close(encoder);
  return keeps_ascii ? std::move(codec) : nullptr;
}

IconvCodec::~IconvCodec() {
  ::iconv_close(decoder_);
}

bool IconvCodec::IsIdentity() const {
  for (unsigned b = 0; b < 256; ++b) {
    const EncodedByte<kMaxLength>& e = encode_[b];
    // A control code is shown as a character that CP866 has no other code for.
    if (reg::cp866::IsShownAsItself(static_cast<unsigned char>(b)) &&
        (e.length != 1 || e.bytes[0] != static_cast<char>(b))) {
      return false;
    }
  }
  return true;
}

Progress IconvCodec::Encode(std::string_view cp866, char* dst, std::size_t room) const {
  return EncodeThrough(encode_, cp866, dst, room);
}

Progress IconvCodec::Decode(std::string_view bytes, char* dst, std::size_t room) {
  char* out = dst;
  char* const end = dst + room;
  const auto written = [&] { return static_cast<std::size_t>(out - dst); };
  TakeHeld(out, end);
  std::size_t read = 0;
  // A character cut off by the last read is completed from the front of this one, a byte at a
  // time, so that the rest converts where it lies.
  while (!pending_.empty()) {
    const Converted c = Convert(pending_, out, end);
    pending_.erase(0, c.taken);
    if (!c.cut_off && !pending_.empty()) return {read, written()};  // no room left
    if (pending_.empty()) break;
    if (read == bytes.size()) return {read, written()};
    pending_ += bytes[read++];
  }
  const Converted c = Convert(bytes.substr(read), out, end);
  read += c.taken;
  if (c.cut_off) {
    pending_.assign(bytes.substr(read));
    read = bytes.size();
  }
  return {read, written()};
}

std::size_t IconvCodec::DecodeEnd(char* dst, std::size_t room) {
  char* out = dst;
  char* const end = dst + room;
  TakeHeld(out, end);
  if (held_.empty()) Unshift(out, end);
  if (held_.empty()) {
    const std::size_t n = std::min(pending_.size(), static_cast<std::size_t>(end - out));
    out = std::fill_n(out, n, static_cast<char>(reg::cp866::kReplacement));
    pending_.erase(0, n);
  }
  return static_cast<std::size_t>(out - dst);
}

IconvCodec::Converted IconvCodec::Convert(std::string_view bytes, char*& out, char* end) {
  char* in = const_cast<char*>(bytes.data());  // iconv takes the input as non-const
  std::size_t in_left = bytes.size();
  while (in_left != 0 && out != end) {
    // One code point is one CP866 character. iconv always gets room for the characters of one
    // byte, even where the caller has less; what does not fit is held.
    char32_t wide[256];
    char* wide_end = reinterpret_cast<char*>(wide);
    const auto left = static_cast<std::size_t>(end - out);
    std::size_t wide_left = std::clamp(left, kHeldMost, std::size(wide)) * sizeof(char32_t);
    const std::size_t done = ::iconv(decoder_, &in, &in_left, &wide_end, &wide_left);
    const int error = errno;
    const bool wrote = wide_end != reinterpret_cast<char*>(wide);
    Deliver(wide, wide_end, out, end);
    if (done != kIconvError) continue;
    if (error == E2BIG && wrote) continue;
    // A cut-off character waits for the next read, unless it is already too long to wait for.
    if (error == EINVAL && in_left < kMaxPending) return {bytes.size() - in_left, true};
    // An invalid byte, or a character longer than the room iconv is given.
    if (out == end) break;
    *out++ = static_cast<char>(reg::cp866::kReplacement);
    ++in, --in_left;
  }
  return {bytes.size() - in_left, false};
}

void IconvCodec::Unshift(char*& out, char* end) {
  char32_t wide[kHeldMost];
  char* wide_end = reinterpret_cast<char*>(wide);
  std::size_t wide_left = sizeof wide;
  // A decoder that held more is put back to its initial state all the same: some give the same
  // character again on each call that lacks room for all they hold.
  if (::iconv(decoder_, nullptr, nullptr, &wide_end, &wide_left) == kIconvError) {
    ::iconv(decoder_, nullptr, nullptr, nullptr, nullptr);
  }
  Deliver(wide, wide_end, out, end);
}

void IconvCodec::Deliver(const char32_t* wide, const char* wide_end, char*& out, char* end) {
  const auto count = static_cast<std::size_t>(wide_end - reinterpret_cast<const char*>(wide)) / 4;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = static_cast<char>(reg::cp866::FromUnicode(wide[i]));
    if (out != end) {
      *out++ = c;
    } else {
      held_ += c;
    }
  }
}

void IconvCodec::TakeHeld(char*& out, char* end) {
  const std::size_t n = std::min(held_.size(), static_cast<std::size_t>(end - out));
  out = std::copy_n(held_.data(), n, out);
  held_.erase(0, n);
}

}  // namespace codec
