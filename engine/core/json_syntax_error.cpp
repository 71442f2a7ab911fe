#include "engine/core/json_syntax_error.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The DOM parse without exceptions says only that it failed; the SAX parse reports the place, handing
// its error object to this handler instead of throwing.
struct ErrorFinder : nlohmann::json_sax<nlohmann::json> {
  std::string message;
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." reads better without the tag.
    if (const size_t tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
    return false;
  }
};

}  // namespace

std::string JsonSyntaxError(std::string_view text, bool allowComments) {
  ErrorFinder finder;
  nlohmann::json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json, true,
                            allowComments);
  return finder.message.empty() ? "the text is not JSON" : finder.message;
}

}  // namespace engine
