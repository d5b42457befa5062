// The terminal as one dialogue sees it: buffered input and output and the screen clear.
#pragma once

#include <string_view>

#include "codec/codec.h"
#include "console/byte_stream.h"
#include "console/input.h"
#include "console/output.h"

namespace console {

// Blanks the screen and puts the cursor at its top left corner, on a terminal that takes the VT
// sequences; a console that does not is given the same clear through its own calls.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

// What begins each screen: nothing where output goes to a pipe or a file, so that a scripted
// session yields plain text; a line break on a terminal that cannot clear (TERM=dumb); the clear.
enum class ScreenStart { kNothing, kLineBreak, kClear };

// The language of the program's own messages (the diagnostic lines, the usage and the help); the
// dialogue speaks Russian whatever it is.
enum class Language { kEnglish, kRussian };

class Terminal {
 public:
  // errors: where a diagnostic line goes, in the encoding of sink; screen_start: what Clear
  // writes.
  Terminal(ByteSource& source, ByteSink& sink, ByteSink& errors, codec::Codec& codec,
           ScreenStart screen_start, Language language = Language::kEnglish)
      : Terminal(source, sink, errors, codec, codec, screen_start, language) {}
  // The same with an encoding for each end: input_codec decodes what source gives and
  // output_codec encodes what sink and errors take.
  Terminal(ByteSource& source, ByteSink& sink, ByteSink& errors, codec::Codec& input_codec,
           const codec::Codec& output_codec, ScreenStart screen_start,
           Language language = Language::kEnglish)
      : out(sink, output_codec),
        in(source, input_codec, out),
        errors(errors),
        language(language),
        screen_start_(screen_start) {}

  // Begins a new screen: blanks the screen and puts the cursor at its top left corner, or, on a
  // terminal that cannot, goes on to a new line.
  void Clear() {
    if (screen_start_ == ScreenStart::kClear) out.WriteEncoded(kClearScreen);
    if (screen_start_ == ScreenStart::kLineBreak) out.WriteEncoded("\n");
  }

  Output out;
  Input in;
  ByteSink& errors;
  const Language language;

 private:
  ScreenStart screen_start_;
};

}  // namespace console
