// Überprüfung: a document the editor holds in UTF-8, with text every format escapes.
#include <cstdio>
#include <string>

/* Block comment with <tags> & "quotes", a backslash \ and braces { } */
namespace demo {

const char* kGreeting = "Grüße, ça va? \"quoted\" \\ tab\there";
const char kLetter = 'é';   // accented letter in a character literal
	int tabbed = 0x1F;	// tabs inside the line, expanded to stops of four

template <typename T>
T twice(T value) { return value + value; }  // a line that runs past the eighty columns of the page setting

}  // namespace demo

int main() {
    // TeX specials: $ % # _ ^ ~ & and XML's ]]> end of a section   
    std::printf("%d %s\n", demo::twice(21), demo::kGreeting);
    return 0;
}
