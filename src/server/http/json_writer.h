// Writes a JSON answer straight into its text, with no document built first: the way of the
// answers asked for most often. The text is what the server's other answers look like: compact,
// members in the order written, UTF-8 kept as it is (a broken sequence becomes U+FFFD), numbers
// in their shortest exact form with ".0" on whole floating-point values.
#pragma once

#include <string>
#include <string_view>

namespace zunar::server {

class JsonWriter {
 public:
  JsonWriter() { out_.reserve(1024); }

  JsonWriter& Open();                       // {
  JsonWriter& Close();                      // }
  JsonWriter& OpenArray();                  // [
  JsonWriter& CloseArray();                 // ]
  JsonWriter& Key(std::string_view name);   // the name of the next member
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(double value);         // null when not finite
  JsonWriter& Integer(long long value);
  JsonWriter& Bool(bool value);

  // The text written so far (the writer is left empty).
  std::string Take() { return std::move(out_); }

 private:
  void Separate();
  void Quoted(std::string_view text);

  std::string out_;
  bool first_ = true;     // no value yet in the open object or array
  bool afterKey_ = false; // a member's name was written, its value comes next
};

}  // namespace zunar::server
