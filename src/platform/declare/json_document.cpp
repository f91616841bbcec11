#include "platform/declare/json_document.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/core/float_bits.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/utf8.hpp"

namespace antariksa {

namespace {

constexpr unsigned char byte(char c) { return static_cast<unsigned char>(c); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// What each byte may be, looked up once per byte in the two loops that see most of the text.
enum ByteClass : uint8_t { kOther = 0, kSpace = 1, kPlain = 2 };  // plain: as is in a string
constexpr std::array<uint8_t, 256> kByteClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (int c = 0x20; c < 0x80; ++c) classes[c] = kPlain;
  classes['"'] = kOther;
  classes['\\'] = kOther;
  for (const char c : {' ', '\t', '\n', '\r'}) classes[byte(c)] |= kSpace;
  return classes;
}();
bool is_space(char c) { return kByteClasses[byte(c)] & kSpace; }
bool is_plain(char c) { return kByteClasses[byte(c)] & kPlain; }

// The value of four hexadecimal digits, or -1.
int hex4(const char* at) {
  int out = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = at[i];
    int digit = -1;
    if (is_digit(c)) digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return -1;
    out = out * 16 + digit;
  }
  return out;
}

void append_utf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// One pass over the text with a stack of the lists and objects still open; each value takes
// its place in `values_` as it starts, so that a parent can name it before it is complete.
class JsonReader {
 public:
  using Value = JsonDocument::Value;
  using Member = JsonDocument::Member;

  JsonReader(JsonDocument& document, std::string_view text, size_t most_nesting)
      : document_(document),
        at_(text.data()),
        end_(text.data() + text.size()),
        most_nesting_(most_nesting) {}

  JsonDocument::Reading run() {
    // A mark of the byte order may lead the text, as the general parser allows.
    if (end_ - at_ >= 3 && byte(at_[0]) == 0xEF && byte(at_[1]) == 0xBB && byte(at_[2]) == 0xBF)
      at_ += 3;
    if (!value_and_rest()) return JsonDocument::Reading::NotJson;
    skip_space();
    if (at_ != end_) return JsonDocument::Reading::NotJson;
    return repeated_key_ ? JsonDocument::Reading::RepeatedKey : JsonDocument::Reading::Read;
  }

 private:
  struct Open {
    uint32_t value;
    uint32_t first;  // its first element or member among the open ones
    bool object;
  };

  void skip_space() {
    while (at_ != end_ && is_space(*at_)) ++at_;
  }
  bool take(char c) {
    skip_space();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  // The root value, and with it every value inside it. Lists and objects are walked with a
  // stack rather than by recursion, so that however deep they nest the call stack does not.
  bool value_and_rest() {
    if (!value()) return false;
    while (!open_.empty()) {
      const Open& innermost = open_.back();
      if (take(innermost.object ? '}' : ']')) {
        close();
        continue;
      }
      const size_t given = innermost.object ? open_members_.size() : open_elements_.size();
      if (given > innermost.first && !take(',')) return false;
      if (innermost.object && !key()) return false;
      if (!value()) return false;
    }
    return true;
  }

  // A value, named in the list or object that holds it: a scalar is read whole, a list or an
  // object opened.
  bool value() {
    skip_space();
    if (at_ == end_) return false;
    const auto index = static_cast<uint32_t>(document_.values_.size());
    document_.values_.emplace_back();
    if (!open_.empty()) {
      if (open_.back().object) {
        open_members_.back().value = index;
      } else {
        open_elements_.push_back(index);
      }
    }
    const char c = *at_;
    if (c == '{' || c == '[') {
      if (open_.size() >= most_nesting_) return false;
      ++at_;
      const bool object = c == '{';
      document_.values_[index].set(object ? JsonType::Object : JsonType::List, 0);
      const auto first =
          static_cast<uint32_t>(object ? open_members_.size() : open_elements_.size());
      open_.push_back({index, first, object});
      return true;
    }
    if (c == '"') {
      ++at_;
      const uint32_t begin = bytes_end();
      if (!string()) return false;
      Value& out = document_.values_[index];
      out.set(JsonType::String, bytes_end() - begin);
      out.begin = begin;
      return true;
    }
    if (c == '-' || is_digit(c)) return number(document_.values_[index]);
    return literal(document_.values_[index]);
  }

  // A key and its colon, as the next open member.
  bool key() {
    if (!take('"')) return false;
    const uint32_t begin = bytes_end();
    if (!string()) return false;
    const uint32_t size = bytes_end() - begin;
    if (!take(':')) return false;
    open_members_.push_back({known_key(begin, size), size, 0});
    return true;
  }

  // Where the bytes of the key just read at `begin` are kept: the same key met a moment ago
  // gives its own place, and the new copy is taken back. A scene file names a few keys in every
  // object, so a small table of the keys met last, one per slot of a cheap hash, keeps the
  // document from holding thousands of copies of each; a key pushed out of its slot by
  // another is kept once more.
  uint32_t known_key(uint32_t begin, uint32_t size) {
    if (size == 0) return begin;
    std::string& bytes = document_.bytes_;
    const std::string_view key(bytes.data() + begin, size);
    const size_t hash =
        size * 31 + byte(key.front()) * 7 + byte(key[size / 2]) * 3 + byte(key.back());
    KnownKey& known = known_keys_[hash % known_keys_.size()];
    if (known.size == size && std::string_view(bytes.data() + known.begin, size) == key) {
      bytes.resize(begin);
      return known.begin;
    }
    known = {begin, size};
    return begin;
  }

  void close() {
    const Open closing = open_.back();
    open_.pop_back();
    Value& out = document_.values_[closing.value];
    if (closing.object) {
      out.begin = static_cast<uint32_t>(document_.members_.size());
      out.set(JsonType::Object, static_cast<uint32_t>(open_members_.size() - closing.first));
      sort_into_members(closing.first);
    } else {
      auto first = open_elements_.begin() + closing.first;
      const auto count = static_cast<uint32_t>(open_elements_.end() - first);
      out.set(JsonType::List, count);
      // Elements that are the values right after the list (no list or object with anything
      // in it among them but the last) need no list of their places: most lists in a scene
      // are a position, a size or a colour.
      if (count == 0 || open_elements_.back() - *first == count - 1) {
        out.begin = Value::kFollowing;
      } else {
        out.begin = static_cast<uint32_t>(document_.elements_.size());
        document_.elements_.insert(document_.elements_.end(), first, open_elements_.end());
      }
      open_elements_.erase(first, open_elements_.end());
    }
  }

  // Moves the open members from `first` on to the document's members in key order, noting a
  // key that is there twice. Objects are small, so most are sorted by insertion as they move.
  void sort_into_members(uint32_t first) {
    std::vector<Member>& members = document_.members_;
    const auto begin = static_cast<ptrdiff_t>(members.size());
    const std::string& bytes = document_.bytes_;
    const auto key_of = [&bytes](const Member& member) {
      return std::string_view(bytes.data() + member.key_begin, member.key_size);
    };
    const auto count = static_cast<ptrdiff_t>(open_members_.size() - first);
    members.insert(members.end(), open_members_.begin() + first, open_members_.end());
    open_members_.resize(first);
    constexpr ptrdiff_t kSortedByInsertion = 16;
    if (count > kSortedByInsertion) {
      std::sort(members.begin() + begin, members.end(),
                [&](const Member& a, const Member& b) { return key_of(a) < key_of(b); });
      for (auto m = members.begin() + begin; m + 1 < members.end(); ++m)
        repeated_key_ = repeated_key_ || key_of(*m) == key_of(*(m + 1));
      return;
    }
    for (ptrdiff_t i = begin + 1; i < begin + count; ++i) {
      const Member moving = members[i];
      const std::string_view key = key_of(moving);
      ptrdiff_t j = i;
      int order = -1;
      while (j > begin && (order = key.compare(key_of(members[j - 1]))) < 0) {
        members[j] = members[j - 1];
        --j;
      }
      members[j] = moving;
      // The largest key not above it stops the move: if its key is there already, it is that.
      repeated_key_ = repeated_key_ || (j > begin && order == 0);
    }
  }

  uint32_t bytes_end() const { return static_cast<uint32_t>(document_.bytes_.size()); }

  // The rest of a string after its opening quote, its bytes appended to the document's. The
  // caller measures them by the end of the bytes before and after: a span written to memory
  // here and read back at once stalled every key.
  bool string() {
    std::string& bytes = document_.bytes_;
    for (;;) {
      const char* plain = at_;
      while (at_ != end_ && is_plain(*at_)) ++at_;
      bytes.append(plain, at_);
      if (at_ == end_ || byte(*at_) < 0x20) return false;
      if (*at_ == '"') {
        ++at_;
        return true;
      }
      if (*at_ == '\\') {
        if (!escape()) return false;
        continue;
      }
      const size_t length = utf8_sequence_length(std::string_view(at_, end_ - at_), 0);
      if (length == 0) return false;
      bytes.append(at_, length);
      at_ += length;
    }
  }

  bool escape() {
    ++at_;
    if (at_ == end_) return false;
    const char c = *at_++;
    std::string& bytes = document_.bytes_;
    switch (c) {
      case '"':
        bytes += '"';
        return true;
      case '\\':
        bytes += '\\';
        return true;
      case '/':
        bytes += '/';
        return true;
      case 'b':
        bytes += '\b';
        return true;
      case 'f':
        bytes += '\f';
        return true;
      case 'n':
        bytes += '\n';
        return true;
      case 'r':
        bytes += '\r';
        return true;
      case 't':
        bytes += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    int code = end_ - at_ >= 4 ? hex4(at_) : -1;
    if (code < 0) return false;
    at_ += 4;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // the second half of a pair, alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (end_ - at_ < 6 || at_[0] != '\\' || at_[1] != 'u') return false;
      const int low = hex4(at_ + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      at_ += 6;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(bytes, static_cast<uint32_t>(code));
    return true;
  }

  // -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?; whole numbers are typed as the general
  // parser types them, and one too large for 64 bits becomes a float.
  bool number(Value& out) {
    JsonDocument::Number held{};
    const char* begin = at_;
    const bool negative = *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_ || !is_digit(*at_)) return false;
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ != end_ && is_digit(*at_)) ++at_;
    }
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ == end_ || !is_digit(*at_)) return false;
      while (at_ != end_ && is_digit(*at_)) ++at_;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !is_digit(*at_)) return false;
      while (at_ != end_ && is_digit(*at_)) ++at_;
    }
    if (whole) {
      if (negative) {
        if (std::from_chars(begin, at_, held.integer).ec == std::errc()) {
          keep_number(out, JsonType::Integer, held);
          return true;
        }
      } else if (std::from_chars(begin, at_, held.whole).ec == std::errc()) {
        keep_number(out, JsonType::Unsigned, held);
        return true;
      }
    }
    // Out of range: far too small is zero or near it, as the general parser reads it; far too
    // large is refused.
    if (read_number(begin, at_, held.number).ec != std::errc()) {
      held.number = std::strtod(std::string(begin, at_).c_str(), nullptr);
      if (!std::isfinite(held.number)) return false;
    }
    keep_number(out, JsonType::Float, held);
    return true;
  }

  // A number that 32 bits hold exactly (a negative or unsigned whole number, a fraction that a
  // float is) is kept in its value, as most numbers of a scene are; the others go among the
  // document's numbers.
  void keep_number(Value& out, JsonType type, JsonDocument::Number held) {
    bool fits = false;
    switch (type) {
      case JsonType::Integer:
        fits = held.integer >= std::numeric_limits<int32_t>::min();
        out.begin = static_cast<uint32_t>(static_cast<int32_t>(held.integer));
        break;
      case JsonType::Unsigned:
        fits = held.whole <= std::numeric_limits<uint32_t>::max();
        out.begin = static_cast<uint32_t>(held.whole);
        break;
      default:
        if (std::fabs(held.number) <= std::numeric_limits<float>::max()) {
          const auto narrow = static_cast<float>(held.number);
          fits = static_cast<double>(narrow) == held.number;
          out.begin = float_bits(narrow);
        }
        break;
    }
    out.set(type, fits ? Value::kNumberInValue : 0);
    if (!fits) {
      out.begin = static_cast<uint32_t>(document_.numbers_.size());
      document_.numbers_.push_back(held);
    }
  }

  bool literal(Value& out) {
    const auto follows = [this](std::string_view word) {
      if (static_cast<size_t>(end_ - at_) < word.size() ||
          std::string_view(at_, word.size()) != word)
        return false;
      at_ += word.size();
      return true;
    };
    if (follows("true")) {
      out.set(JsonType::Boolean, 0);
      out.begin = 1;
      return true;
    }
    if (follows("false")) {
      out.set(JsonType::Boolean, 0);
      return true;
    }
    return follows("null");  // a new value is null already
  }

  JsonDocument& document_;
  const char* at_;
  const char* end_;
  const size_t most_nesting_;
  std::vector<Open> open_;
  std::vector<uint32_t> open_elements_;
  std::vector<Member> open_members_;
  struct KnownKey {
    uint32_t begin = 0;
    uint32_t size = 0;
  };
  std::array<KnownKey, 64> known_keys_{};
  bool repeated_key_ = false;
};

JsonDocument::Reading JsonDocument::read(std::string_view text, size_t most_nesting) {
  *this = {};
  // Offsets are 32 bits and sizes 29, so a text must be shorter than 512 MiB (a scene file
  // holds at most 16). A NUL byte is refused wherever it is, as no JSON holds one (the general
  // parser would take it for the end of the text).
  Reading reading = Reading::NotJson;
  if (text.size() < kMostTextBytes) {
    reserve_for(text);
    reading = JsonReader(*this, text, most_nesting).run();
  }
  if (reading != Reading::Read) *this = {};
  return reading;
}

// Every value but the root follows a comma or opens the list or object that holds it, and
// every member has its colon. Room for that many values, members and the elements besides
// means that no array grows (copying what it holds and touching new memory each time) while
// the text is read. The bytes are counted in a quick pass that does not tell strings apart, so
// a comma in a string counts too; no JSON holds more values than half its bytes, nor more
// members than a quarter ("":0 and its comma), which bounds what a text full of commas gets.
void JsonDocument::reserve_for(std::string_view text) {
  // One pass of 32-bit counts (the text is shorter than 512 MiB), which the compiler runs many
  // bytes at a time.
  uint32_t commas = 0, opens = 0, colons = 0;
  for (const char c : text) {
    commas += c == ',';
    opens += (c == '[') + (c == '{');
    colons += c == ':';
  }
  const size_t inner = std::min(size_t{commas} + opens, text.size() / 2);
  const size_t members = std::min({size_t{colons}, inner, text.size() / 4});
  values_.reserve(1 + inner);
  members_.reserve(members);
  elements_.reserve(inner - members);
  bytes_.reserve(text.size());
}

JsonView JsonDocument::root() const { return JsonView(*this, 0); }

nlohmann::json JsonView::scalar() const {
  switch (type()) {
    case JsonType::Boolean:
      return boolean();
    case JsonType::Integer:
      return held_number().integer;
    case JsonType::Unsigned:
      return held_number().whole;
    case JsonType::Float:
      return held_number().number;
    case JsonType::String:
      return std::string(string());
    default:
      return nullptr;
  }
}

}  // namespace antariksa
