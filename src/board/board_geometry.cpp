// Placeholder until the geometry is written.
#include "board/board_geometry.h"
int textRowY(int i) { return 25 * i - 15; }
int gridColumnX(int, int) { return 0; }
int pictureRowY(int) { return 0; }
int audioRowY(int) { return 0; }
int fieldNumber(int, int, int) { return 0; }
int scrollMaximum(int, int) { return 0; }
void fitSize(int, int, int, int, int *w, int *h) { *w = 0; *h = 0; }
