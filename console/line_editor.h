// The programs' own editing of a typed line on a terminal that can move its cursor, in place of
// the kernel's: keys that move by whole characters, erase, and recall the lines typed before. It
// hands its reader each finished line with its line break, as the kernel's line editing would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "codec/codec.h"
#include "console/byte_stream.h"
#include "console/character_measure.h"
#include "console/key_decoder.h"
#include "console/line_start.h"

namespace console {

// The terminal's own editing keys, as its modes set them (stty erase, kill, werase, eof); -1 for
// one that is switched off.
struct ControlKeys {
  int erase = 0x7F;
  int kill = 0x15;
  int word_erase = 0x17;
  int end_of_file = 0x04;
};

// The keyboard and the screen's size, as the editor needs them from the terminal's binding.
class Keyboard : public StreamFailure {
 public:
  virtual ~Keyboard() = default;
  // Gives the terminal the editor's modes (no echo, keys as they are typed), as a read begins;
  // returns the terminal's editing keys. Cannot fail.
  virtual ControlKeys Take() = 0;
  // Gives the terminal back its modes as found, at the end of input. Cannot fail.
  virtual void GiveBack() = 0;
  // Waits for keys and reads up to size bytes of them into buf. Returns 0 both at the end of the
  // input (ended then true; failure() set when the read failed) and when a signal broke the wait
  // off (ended false), after which the editor asks the screen's size and whether to show the
  // line anew.
  virtual std::size_t Read(char* buf, std::size_t size, bool& ended) = 0;
  // The screen's width in columns, at least one. Cannot fail.
  virtual int Columns() = 0;
  // Whether the program has been continued after a stop since the last call, with the shell's
  // lines on the screen since: the line is to be shown anew. Cannot fail.
  virtual bool Continued() = 0;
};

class LineEditor final : public ByteSource {
 public:
  // Reads keys from keyboard and shows the line on screen after the line's start (the question
  // being answered); output encodes the control codes a line holds as the programs show them.
  LineEditor(Keyboard& keyboard, ByteSink& screen, const LineStart& line,
             const CharacterMeasure& measure, const codec::Codec& output);

  // The next finished line, with its line break, or as much of it as size takes; the line being
  // edited, without a break, when the input ends in it; 0 at the end of the input.
  std::size_t Read(char* buf, std::size_t size) override;

 private:
  // The longest line, as the kernel's line editing takes: the characters past it are dropped.
  static constexpr std::size_t kLongestLine = 4095;
  static constexpr std::size_t kKeysRoom = 4096;

  // A character as the screen shows it: any zero-width ones after it are part of it.
  struct Shown {
    std::size_t offset;  // in line_
    std::size_t length;
    int width;  // -1: shown as the programs show it (a control code's picture, or '?')
  };
  // A place on the screen, relative to the start of the line's first row.
  struct Place {
    int row = 0;
    int column = 0;
  };

  enum class Outcome { kEdited, kLineDone, kInputEnded };

  // Reads and edits until a line is finished or the input ends.
  void Edit();
  Outcome Apply(const Key& key);
  Outcome ApplyByte(unsigned char byte);
  // Inserts a byte at the cursor; a byte past the longest line is dropped.
  void Insert(char byte);
  void EraseRange(std::size_t from, std::size_t to);
  // Measures the line anew and puts the cursor at offset, or after the character offset is in.
  void PlaceCursor(std::size_t offset);
  void Replace(std::string_view text);
  // Splits text into the characters the screen shows, as many as shown has room for.
  void MeasureInto(std::string_view text, std::vector<Shown>& shown) const;
  // Splits line_ into shown_.
  void Measure();
  std::string_view Bytes(const Shown& c) const;
  // The shown characters before the one at offset, which starts one.
  std::size_t IndexOf(std::size_t offset) const;
  std::size_t OffsetOf(std::size_t index) const;
  // The place after the prompt and the first count shown characters.
  Place PlaceAfter(std::size_t count) const;
  // Where the cursor stands after a refresh: at the next row's start after a full row.
  Place CursorPlace() const;
  // Shows the line as edited: by the few bytes the kernel's echo would have written where the
  // screen shows the line as it was with the cursor at its end and the change is there, else by
  // a refresh; done as for Refresh.
  void Show(bool done = false);
  // After a continue, writes again what the screen showed above the line, when the line starts
  // one of its own (the menu above its wait).
  void ShowScreenAgain();
  // Rewrites the whole line, the prompt with it, and puts the cursor at its place; done: the line
  // is finished, and the cursor stays where the text ends.
  void Refresh(bool done = false);
  // Whatever the screen shows for the character.
  std::string_view Picture(const Shown& c) const;
  void Finish(bool with_break);

  Keyboard& keyboard_;
  ByteSink& screen_;
  const LineStart& line_start_;
  const CharacterMeasure& measure_;
  ControlKeys keys_;
  KeyDecoder decoder_;

  // How the screen shows each control code and DEL, as the programs' listings do.
  static constexpr std::size_t kPictured = 33;
  char pictures_[kPictured][codec::Codec::kLongestEncoding] = {};
  std::size_t picture_sizes_[kPictured] = {};

  char keys_buf_[kKeysRoom] = {};
  std::size_t keys_begin_ = 0;
  std::size_t keys_end_ = 0;
  bool keys_ended_ = false;

  std::string prompt_;
  std::vector<Shown> prompt_shown_;
  std::string line_;
  std::size_t cursor_ = 0;  // offset in line_, at the start of a shown character
  std::vector<Shown> shown_;
  int columns_ = 80;
  int cursor_row_ = 0;  // of the cursor on the screen, as the last refresh left it

  std::vector<std::string> history_;  // the lines typed in this run, the last at the back
  std::size_t history_at_ = 0;        // the entry shown; history_.size(): the new line
  std::string new_line_;              // the new line, kept while an older one is shown

  std::string refresh_;   // the bytes of a refresh, written at once
  std::string pictured_;  // the line as the screen is to show it
  // What the screen shows of the line, while it shows it with the cursor at its end and before
  // the row's last column (display_current_): the bytes, the characters, the place after them.
  std::string displayed_;
  std::size_t displayed_count_ = 0;
  std::size_t displayed_last_ = 0;  // bytes of its last character's picture
  Place displayed_end_;
  bool display_current_ = false;
  std::string ready_;  // the finished line, with its break, still to hand on
  std::size_t ready_at_ = 0;
};

}  // namespace console
