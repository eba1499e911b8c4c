// The look the screens share: the star-field background with the main frame, the prompt that waits
// for Space or a click, and the four palette fades that bring screens up and take them down.
//
// A screen is drawn while its colours are dark; a fade then raises those palette entries step by
// step (the brighter colour of each text pair first), or lowers them after the screen has been seen.
#pragma once

namespace quiz {

// The main frame: outer and inner box outlined in colour 13 with the band between them in colour 5,
// and the content box inside it that every screen clears before it draws.
struct Box {
    int x1, y1, x2, y2;
};
inline constexpr Box kFrameOuter{100, 120, 540, 360};
inline constexpr Box kFrameInner{110, 130, 530, 350};
inline constexpr Box kContentBox{111, 131, 529, 349};

// Clears the content box to colour 0; the background and the frame stay.
void clearContent();

// Clears the screen and draws the grey dots, 25 coloured stars, the credit line and the main frame.
// The random numbers come from wherever the sequence stands, so at start-up the field is the same
// every time.
void Starfield();

// Shows "<Пробел> клавишасына басыгыз>" below the frame and waits for Space or the left button;
// keys typed before the prompt appears are dropped. Leaves the prompt erased, the cursor hidden and
// the text colour 0 at size 1.
void Waitspace();

// 63 steps, one per display refresh. The fade-ins end with the default palette; the fade-outs leave
// their entries at level 1, practically black.
void Menufadein();       // entries 3, 5, 7, 11, 13, 15
void Fadeoutall();       // entries 3, 4, 5, 7, 11, 12, 13, 15: title, menu, instructions and results
void Questionfadein();   // entries 3, 4, 7, 11, 15
void Questionfadeout();  // entries 3, 4, 7, 11, 15

}  // namespace quiz
