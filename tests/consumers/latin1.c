/* Messwerte der Station München-Nord, Stand: 12. März
 * Einheiten: °C, µg/m³, Fläche in m² -- © 2026 Stadtwerke
 * Zeichen, die LaTeX nur im Mathematikmodus setzt: ¬ ± ² ³ µ ¹ × ÷
 */
#include <stdio.h>

static const char *einheit = "µg/m³";   /* Feinstaub */
static const char *grad = "°C ± 0,5";

int main(void) {
    double fläche = 2.5 * 3.0;  /* 2,5 m × 3,0 m */
    printf("Fläche: %.1f m²\n", fläche);
    printf("Teiler: 10 ÷ 4 = %.2f\n", 10.0 / 4.0);
    printf("¿Qué tal? ¡Olé! Ærø Åse ß ÿ ½ ¼ ¾\n");
    /* « Anführung », Paragraph § 3, Absatz ¶, Punkt · */
    return 0;  // à é î õ ü ç ñ Ð Þ ð þ ¢ £ ¥ ®
}
