// The size a picture is shown at in its box. Plain arithmetic: no window
// needed, so the web player's core shares it.
#pragma once

// Fits width x height into boxWidth x boxHeight keeping the aspect ratio,
// truncating toward zero (enlarging small pictures too).
void fitSize(int width, int height, int boxWidth, int boxHeight, int *fittedWidth, int *fittedHeight);
