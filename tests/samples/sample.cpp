// Sample: a small template and a raw string.
#include <string>
#include <vector>

namespace demo {

template <typename T>
class Box final {
 public:
  explicit Box(T value) noexcept : value_(std::move(value)) {}
  [[nodiscard]] const T& get() const { return value_; }

 private:
  T value_;
};

}  // namespace demo

int main() {
  auto path = R"(C:\temp\new)";
  std::string escaped = "line\nnext";
  long million = 1'000'000;
  auto mask = 0xFF'FFu;
  float half = 0.5f;
  char quote = '"';
  int classic = 0;  /* a comment with 'apostrophes' */
  std::vector<int> numbers{1, 2, 3};
  return numbers.empty() ? classic : static_cast<int>(million + mask);
}
