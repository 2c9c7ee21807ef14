/* Sample: counts words.
   A block comment over two lines, with "quotes" inside. */
#include <stdio.h>
#define MAX_LEN 0x1Fu /* trailing comment */
#define SQUARE(x) \
    ((x) * (x))

static const char *greeting = "tab\there \"quoted\" // not a comment";
unsigned long long big = 18446744073709551615ULL;
double ratio = 1.5e-3, tiny = .25f;
int printf_count = 0;  // keyword prefix inside a longer name

int main(void) {
    char c = '\'';
    int bits = 0b1011;
    for (int i = 0; i < MAX_LEN; ++i) {
        printf("%d: %c\n", i, c);
    }
    return printf_count > 0 ? 1 : 0;
}
