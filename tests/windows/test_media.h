// The generated test media: their IMG resource numbers in the executables
// built with quiz_windows_test_with_media, their files, and the sizes and
// colours that tests/fixtures/make-media.sh gives the pictures.
#pragma once

#include <windows.h>

#include <string>

#include "quiz/quiz_resources.h"
#include "test_windows.h"

// Folder of the generated files (a Linux path), set by the build.
#ifndef TEST_MEDIA_DIR
#error "TEST_MEDIA_DIR is set by quiz_windows_test_with_media"
#endif

// IMG resource numbers (tests/windows/fixtures/media_fixtures.rc).
enum TestMediaResource {
    MediaBmp420x210 = MediaResourceBase + 1, // two-colour palette BMP
    MediaJpeg640x480 = MediaResourceBase + 2,
    MediaGif105x70 = MediaResourceBase + 3,
    MediaBmp210x140 = MediaResourceBase + 4, // 24-bit BMP
    MediaGif211x211 = MediaResourceBase + 5,
    MediaIcon = MediaResourceBase + 6,    // an .ico file, 32x32
    MediaMp3One = MediaResourceBase + 7,  // spoken "Question un", about 1 s
    MediaMp3Two = MediaResourceBase + 8,  // a longer spoken phrase
    MediaAviOne = MediaResourceBase + 9,  // 1 s, 160x120, Microsoft Video-1, test pattern
    MediaAviTwo = MediaResourceBase + 10, // 1 s, 160x120, Microsoft Video-1, colour bars
    MediaMp4One = MediaResourceBase + 11, // 1 s, 160x120, H.264 and AAC, test pattern
    MediaRevealGif70x105 = RevealPictureResourceBase + 1,
    MediaRevealJpeg1024x768 = RevealPictureResourceBase + 2,
    MediaRevealBmp140x70 = RevealPictureResourceBase + 3,
    MediaFirstMissing = MediaResourceBase + 12, // no IMG 412 or above, no IMG 10404 or above
};

// Generated file names, in TEST_MEDIA_DIR.
#define MEDIA_FILE_BMP_420X210 "picture-420x210.bmp"
#define MEDIA_FILE_JPEG_640X480 "picture-640x480.jpg"
#define MEDIA_FILE_GIF_105X70 "picture-105x70.gif"
#define MEDIA_FILE_BMP_210X140 "picture-210x140.bmp"
#define MEDIA_FILE_GIF_211X211 "picture-211x211.gif"
#define MEDIA_FILE_ICON "icon-32x32.ico"
#define MEDIA_FILE_MP3_ONE "clip-one.mp3"
#define MEDIA_FILE_MP3_TWO "clip-two.mp3"
#define MEDIA_FILE_AVI_ONE "clip-one.avi"
#define MEDIA_FILE_AVI_TWO "clip-two.avi"
#define MEDIA_FILE_MP4_ONE "clip-one.mp4"
#define MEDIA_FILE_REVEAL_GIF_70X105 "reveal-70x105.gif"
#define MEDIA_FILE_REVEAL_JPEG_1024X768 "reveal-1024x768.jpg"
#define MEDIA_FILE_REVEAL_BMP_140X70 "reveal-140x70.bmp"

// The Windows path of a generated file, e.g. testMediaPath(MEDIA_FILE_MP3_ONE).
inline std::string testMediaPath(const char *file)
{
    return windowsPath(std::string(TEST_MEDIA_DIR) + "/" + file);
}

// The bytes of a generated file (for makeQuizExe); empty when unreadable.
inline std::string testMediaBytes(const char *file)
{
    return readFileBytes(testMediaPath(file));
}

// A generated picture: two solid halves, first then second, side by side
// (across) or one above the other.
struct TestPicture {
    int resource;
    const char *file;
    int width;
    int height;
    COLORREF first;
    COLORREF second;
    bool across;
};

inline const TestPicture TestPictures[] = {
    {MediaBmp420x210, MEDIA_FILE_BMP_420X210, 420, 210, RGB(255, 0, 0), RGB(0, 0, 255), true},
    {MediaJpeg640x480, MEDIA_FILE_JPEG_640X480, 640, 480, RGB(0, 192, 0), RGB(255, 255, 0), false},
    {MediaGif105x70, MEDIA_FILE_GIF_105X70, 105, 70, RGB(255, 0, 255), RGB(0, 255, 255), true},
    {MediaBmp210x140, MEDIA_FILE_BMP_210X140, 210, 140, RGB(255, 128, 0), RGB(0, 0, 128), true},
    {MediaGif211x211, MEDIA_FILE_GIF_211X211, 211, 211, RGB(255, 255, 255), RGB(0, 0, 0), false},
    {MediaRevealGif70x105, MEDIA_FILE_REVEAL_GIF_70X105, 70, 105, RGB(128, 128, 0), RGB(192, 192, 192),
     false},
    {MediaRevealJpeg1024x768, MEDIA_FILE_REVEAL_JPEG_1024X768, 1024, 768, RGB(255, 0, 0), RGB(0, 255, 0),
     true},
    {MediaRevealBmp140x70, MEDIA_FILE_REVEAL_BMP_140X70, 140, 70, RGB(0, 128, 128), RGB(255, 255, 255), true},
};
