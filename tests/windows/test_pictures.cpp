// Picture loading and fitting against the generated test media built into
// this executable as IMG resources, and against bitmaps drawn here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "media/pictures.h"
#include "quiz/quiz_resources.h"
#include "seam_recorder.h"
#include "test_media.h"

namespace {

// Checks loadResourcePicture, decodePicture and fitBitmap by the bitmaps they return: size, colour
// depth and a few sample pixels. Expected sizes and colours come from the TestPictures table for
// the generated media, and from drawnBitmap for bitmaps painted in memory. The helpers read a
// bitmap handle and leave it owned by the test, which deletes it after its checks. Tests that
// expect silence empty the shared list from recordedMessages() first, so that messages of an
// earlier test don't count against them. The COM cases run on threads of their own, because COM's
// initialisation count belongs to a thread.
HMODULE self()
{
    // This call doesn't raise the module's reference count, so the handle must not be passed to
    // FreeLibrary.
    return GetModuleHandleA(nullptr);
}

struct Size {
    int width;
    int height;
};

// The size and bits per pixel of a bitmap; zero when it is no bitmap.
BITMAP describe(HBITMAP bitmap)
{
    BITMAP description {};
    // GetObjectA returns how many bytes it stored. Another kind of object, such as a brush, stores
    // fewer bytes but still fills some fields, so the record is cleared again unless the whole of
    // it was written.
    if (GetObjectA(bitmap, sizeof description, &description) != sizeof description)
        description = BITMAP {};
    return description;
}

int screenBitsPerPixel()
{
    // The device context of the whole screen is shared and has to be released, not deleted.
    HDC screen = GetDC(nullptr);
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits;
}

::testing::AssertionResult closeColour(COLORREF actual, COLORREF expected, int tolerance)
{
    // CLR_INVALID has all bits set, so its channels read as 255, 255, 255; without the first test
    // a failed pixel read would pass for white. The channels are bytes that are promoted to int
    // before the subtraction, so negative differences reach abs intact.
    if (actual != CLR_INVALID && std::abs(GetRValue(actual) - GetRValue(expected)) <= tolerance
        && std::abs(GetGValue(actual) - GetGValue(expected)) <= tolerance
        && std::abs(GetBValue(actual) - GetBValue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    char text[128];
    // A COLORREF keeps red in its lowest byte, so the text shows blue first: pure red prints as
    // 0000FF.
    snprintf(text, sizeof text, "colour %06lX, expected %06lX within %d", static_cast<unsigned long>(actual),
             static_cast<unsigned long>(expected), tolerance);
    return ::testing::AssertionFailure() << text;
}

// Checks a pixel in the middle of each of the picture's two halves, scaled
// to a bitmap of the given size. JPEG is lossy, the others exact up to the
// screen's colour depth.
void expectPictureColours(HBITMAP bitmap, int width, int height, const TestPicture &picture)
{
    // The file name's extension picks the tolerance, so a JPEG in the table has to be named .jpg
    // to get the wider one.
    int tolerance = std::string(picture.file).find(".jpg") != std::string::npos ? 40 : 8;
    // Points a quarter and three quarters along lie far from the seam between the halves, where
    // scaling and JPEG blend the two colours. A 210 x 105 picture split across is read at (52, 52)
    // and (157, 52); a 140 x 210 one split down at (70, 52) and (70, 157).
    int firstX = picture.across ? width / 4 : width / 2;
    int firstY = picture.across ? height / 2 : height / 4;
    int secondX = picture.across ? 3 * width / 4 : width / 2;
    int secondY = picture.across ? height / 2 : 3 * height / 4;
    EXPECT_TRUE(closeColour(pixelAt(bitmap, firstX, firstY), picture.first, tolerance))
        << "first half of " << picture.file;
    EXPECT_TRUE(closeColour(pixelAt(bitmap, secondX, secondY), picture.second, tolerance))
        << "second half of " << picture.file;
}

// The bytes of one of this executable's IMG resources; empty when missing.
std::string resourceBytes(int number)
{
    HRSRC found = FindResourceA(self(), MAKEINTRESOURCEA(number), MediaResourceType);
    HGLOBAL loaded = found ? LoadResource(self(), found) : nullptr;
    const char *bytes = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    // The string copies the resource with its explicit size, so zero bytes inside a picture don't
    // cut it short. SizeofResource is reached only when the resource was found.
    return bytes ? std::string(bytes, SizeofResource(self(), found)) : std::string();
}

const TestPicture &testPicture(int resource)
{
    for (const TestPicture &picture : TestPictures)
        if (picture.resource == resource)
            return picture;
    // A non-fatal failure is used because the fatal ones can't return a value. The first entry is
    // handed back so that the caller still gets a valid reference.
    ADD_FAILURE() << "no test picture " << resource;
    return TestPictures[0];
}

// --- Pictures from resources, fitted into the board's 210 x 210 square ---

struct FittedCase {
    int resource;
    // The expected size: the whole picture scaled by one factor until a side reaches the box, the
    // other side truncated.
    Size fitted;
};

const FittedCase FittedCases[] = {
    {MediaBmp420x210, {210, 105}},      // reduced, wide
    {MediaJpeg640x480, {210, 157}},     // 157.5 truncated
    {MediaGif105x70, {210, 140}},       // enlarged by 2
    {MediaBmp210x140, {210, 140}},      // one side already fits
    {MediaGif211x211, {210, 210}},      // one pixel too large
    {MediaRevealGif70x105, {140, 210}}, // enlarged, tall
    {MediaRevealJpeg1024x768, {210, 157}}, {MediaRevealBmp140x70, {210, 105}},
};

TEST(LoadResourcePicture, FitsEachPictureIntoTheSquareKeepingItsColours)
{
    recordedMessages().clear();
    for (const FittedCase &item : FittedCases) {
        const TestPicture &picture = testPicture(item.resource);
        SCOPED_TRACE(picture.file);
        HBITMAP bitmap = loadResourcePicture(self(), item.resource, MediaResourceType, 210, 210);
        // Fatal, since the checks below have nothing to measure without a bitmap; it ends the
        // whole test, not just this picture.
        ASSERT_NE(bitmap, nullptr);
        BITMAP description = describe(bitmap);
        EXPECT_EQ(description.bmWidth, item.fitted.width);
        EXPECT_EQ(description.bmHeight, item.fitted.height);
        EXPECT_EQ(description.bmBitsPixel, screenBitsPerPixel()) << "not screen-compatible";
        expectPictureColours(bitmap, item.fitted.width, item.fitted.height, picture);
        // DeleteObject also fails for a bitmap still selected into a device context, so this shows
        // that the loader let go of it.
        EXPECT_TRUE(DeleteObject(bitmap)) << "the caller owns the bitmap";
    }
    EXPECT_TRUE(recordedMessages().empty());
}

// Resource type names are matched by Windows without regard to case. The 105 x 70 GIF is doubled,
// which gives the width of 210.
TEST(LoadResourcePicture, MatchesTheTypeNameWithoutRegardToCase)
{
    HBITMAP bitmap = loadResourcePicture(self(), MediaGif105x70, "img", 210, 210);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(describe(bitmap).bmWidth, 210);
    DeleteObject(bitmap);
}

TEST(LoadResourcePicture, HonoursABoxThatIsNotSquare)
{
    struct BoxCase {
        int resource;
        Size box;
        Size fitted;
    };
    // In turn the width, the height and the width are the limit: 210 * 100 / 420 = 50, 640 * 100 /
    // 480 = 133.3 truncated to 133, and the square shrinks to the box's narrow side of 50.
    const BoxCase cases[] = {
        {MediaBmp420x210, {100, 200}, {100, 50}},
        {MediaJpeg640x480, {320, 100}, {133, 100}},
        {MediaGif211x211, {50, 400}, {50, 50}},
    };
    for (const BoxCase &item : cases) {
        SCOPED_TRACE(item.resource);
        HBITMAP bitmap =
            loadResourcePicture(self(), item.resource, MediaResourceType, item.box.width, item.box.height);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(describe(bitmap).bmWidth, item.fitted.width);
        EXPECT_EQ(describe(bitmap).bmHeight, item.fitted.height);
        DeleteObject(bitmap);
    }
}

TEST(LoadResourcePicture, ReadsPicturesAddedToAQuizExecutable)
{
    // A quiz executable gets its pictures from the resource-update API, not
    // from a resource script, and a module loaded as data reads them too.
    std::string folder = freshTempFolder("pictures");
    std::string exe = folder + "\\quiz.exe";
    std::string jpeg = testMediaBytes(MEDIA_FILE_JPEG_640X480);
    std::string gif = testMediaBytes(MEDIA_FILE_REVEAL_GIF_70X105);
    ASSERT_FALSE(jpeg.empty());
    ASSERT_FALSE(gif.empty());
    ASSERT_TRUE(makeQuizExe(exe, {{MediaResourceType, MediaResourceBase + 1, jpeg},
                                  {MediaResourceType, RevealPictureResourceBase + 1, gif}}));
    // Loaded as data, the module's resources can be read without running any of its code.
    HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HBITMAP picture = loadResourcePicture(module, MediaResourceBase + 1, MediaResourceType, 210, 210);
    HBITMAP reveal = loadResourcePicture(module, RevealPictureResourceBase + 1, MediaResourceType, 210, 210);
    // Number MediaResourceBase + 2 was not added above, so this load has to come back empty.
    HBITMAP missing = loadResourcePicture(module, MediaResourceBase + 2, MediaResourceType, 210, 210);
    // The module goes before the bitmaps are looked at: they must not depend on the resource
    // memory they were decoded from. Freeing it here also means that a failed assertion below
    // can't leave it loaded.
    FreeLibrary(module);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(describe(picture).bmWidth, 210);
    EXPECT_EQ(describe(picture).bmHeight, 157);
    EXPECT_EQ(describe(reveal).bmWidth, 140);
    EXPECT_EQ(describe(reveal).bmHeight, 210);
    // The resource was filled from the same JPEG that the table lists as MediaJpeg640x480, so that
    // entry supplies the colours.
    expectPictureColours(picture, 210, 157, testPicture(MediaJpeg640x480));
    DeleteObject(picture);
    DeleteObject(reveal);
}

// --- What gives no picture ---

TEST(LoadResourcePicture, GivesNoneWithoutAMessageForWhatIsNoPicture)
{
    struct NoneCase {
        const char *what;
        int resource;
        const char *type;
    };
    // The first three resources exist but hold no picture, the next two numbers have no resource,
    // and the last is a real bitmap looked up under the wrong type. The caller can't tell these
    // apart: each gives a null handle and no message.
    const NoneCase cases[] = {
        {"an MP3 clip", MediaMp3One, MediaResourceType},
        {"a video clip", MediaAviOne, MediaResourceType},
        {"an icon", MediaIcon, MediaResourceType},
        {"a missing question picture", MediaFirstMissing, MediaResourceType},
        {"a missing reveal picture", RevealPictureResourceBase + 4, MediaResourceType},
        {"a picture under another type", MediaBmp420x210, PatchResourceType},
    };
    recordedMessages().clear();
    for (const NoneCase &item : cases)
        EXPECT_EQ(loadResourcePicture(self(), item.resource, item.type, 210, 210), nullptr) << item.what;
    EXPECT_TRUE(recordedMessages().empty());
}

// The bytes of an enhanced metafile drawn here: a picture the OLE loader
// reads but that holds no bitmap.
std::string enhancedMetafileBytes()
{
    // Without a file name the metafile is kept in memory, so there is no file to clean up.
    HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    Rectangle(recorder, 0, 0, 50, 40);
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    // Called without a buffer, GetEnhMetaFileBits returns the size needed; the second call then
    // fills the string allocated here.
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE *>(&bytes[0]));
    DeleteEnhMetaFile(metafile);
    return bytes;
}

TEST(DecodePicture, GivesNoneForBytesThatHoldNoBitmap)
{
    std::string jpeg = resourceBytes(MediaJpeg640x480);
    ASSERT_FALSE(jpeg.empty());
    struct NoneCase {
        const char *what;
        std::string bytes;
    };
    // The cases fail at different depths: bytes of no known format, bytes that load as a picture
    // of another kind, and a JPEG cut off after 20 bytes, which starts properly but has no image
    // data.
    const NoneCase cases[] = {
        {"no bytes", std::string()},
        {"text", "Ceci n'est pas une image."},
        {"an MP3 clip", resourceBytes(MediaMp3One)},
        {"an icon file", resourceBytes(MediaIcon)},
        {"an enhanced metafile", enhancedMetafileBytes()},
        {"a JPEG header alone", jpeg.substr(0, 20)},
    };
    recordedMessages().clear();
    for (const NoneCase &item : cases)
        EXPECT_EQ(decodePicture(item.bytes.data(), static_cast<DWORD>(item.bytes.size())), nullptr)
            << item.what;
    // The empty string above passes a valid pointer with a length of zero; here the pointer is
    // null as well.
    EXPECT_EQ(decodePicture(nullptr, 0), nullptr);
    EXPECT_TRUE(recordedMessages().empty());
}

// --- Decoding at full size ---

TEST(DecodePicture, GivesAFullSizeBitmapOfEachPictureFormat)
{
    // No box is involved here, so the expected size is the picture's own from the table.
    for (const TestPicture &picture : TestPictures) {
        SCOPED_TRACE(picture.file);
        std::string bytes = resourceBytes(picture.resource);
        ASSERT_FALSE(bytes.empty());
        HBITMAP bitmap = decodePicture(bytes.data(), static_cast<DWORD>(bytes.size()));
        ASSERT_NE(bitmap, nullptr);
        BITMAP description = describe(bitmap);
        EXPECT_EQ(description.bmWidth, picture.width);
        EXPECT_EQ(description.bmHeight, picture.height);
        // Still a bitmap of its own after the picture object is gone.
        expectPictureColours(bitmap, picture.width, picture.height, picture);
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

// --- COM is left as it was found ---

enum ComState { ComOff, ComApartment, ComMultithreaded };

// Runs a picture load on a thread of its own in the given COM state and
// reports what initialising COM once more returns afterwards.
HRESULT initialisationAfterLoad(ComState state, int resource, int *gotPicture)
{
    HRESULT after = E_FAIL;
    // The thread captures the locals by reference, so it has to be joined before this function
    // returns.
    std::thread worker([&] {
        if (state == ComApartment) {
            EXPECT_EQ(CoInitialize(nullptr), S_OK);
        }
        if (state == ComMultithreaded) {
            EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        }
        HBITMAP bitmap = loadResourcePicture(self(), resource, MediaResourceType, 210, 210);
        *gotPicture = bitmap != nullptr;
        if (bitmap)
            DeleteObject(bitmap);
        // The same threading model must be asked for as before: CoInitialize on a multithreaded
        // thread fails with RPC_E_CHANGED_MODE and would tell nothing about the count.
        after =
            state == ComMultithreaded ? CoInitializeEx(nullptr, COINIT_MULTITHREADED) : CoInitialize(nullptr);
        // S_FALSE is a success too and raises the count, so it needs its own CoUninitialize.
        if (SUCCEEDED(after))
            CoUninitialize();
        // Pairs the initialisation made before the load, which ComOff didn't have.
        if (state != ComOff)
            CoUninitialize();
    });
    worker.join();
    return after;
}

TEST(DecodePicture, LeavesComAsItFoundIt)
{
    struct ComCase {
        ComState state;
        int resource;
        int picture;   // whether a picture comes back
        HRESULT after; // S_OK: the count is back at zero; S_FALSE: still one
    };
    // With COM off, a load that forgets to uninitialise would turn S_OK into S_FALSE. With COM on,
    // a load that uninitialises once too often would turn S_FALSE into S_OK. Both are tried with
    // and without a picture, because the failing paths have to balance the count as well.
    const ComCase cases[] = {
        {ComOff, MediaJpeg640x480, 1, S_OK},
        {ComOff, MediaMp3One, 0, S_OK},
        {ComOff, MediaIcon, 0, S_OK},
        {ComApartment, MediaJpeg640x480, 1, S_FALSE},
        {ComApartment, MediaMp3One, 0, S_FALSE},
        {ComApartment, MediaIcon, 0, S_FALSE},
        // In a multithreaded apartment CoInitialize itself fails; that
        // failure must not be paired with an uninitialisation.
        {ComMultithreaded, MediaGif105x70, 1, S_FALSE},
        {ComMultithreaded, MediaMp3One, 0, S_FALSE},
    };
    for (const ComCase &item : cases) {
        SCOPED_TRACE(testing::Message() << "state " << item.state << ", IMG " << item.resource);
        // Neither 0 nor 1, so a result that was not written shows up as a mismatch.
        int gotPicture = -1;
        EXPECT_EQ(initialisationAfterLoad(item.state, item.resource, &gotPicture), item.after);
        EXPECT_EQ(gotPicture, item.picture);
    }
}

// --- Fitting a bitmap drawn here ---

// A screen-compatible bitmap of the given size: left half red, right half
// blue, with a green square in the top-left corner of a quarter of the
// height.
HBITMAP drawnBitmap(int width, int height)
{
    HDC screen = GetDC(nullptr);
    // The bitmap is made from the screen's context, not the memory one: a new memory context holds
    // a monochrome bitmap, and a bitmap compatible with that would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ original = SelectObject(memory, bitmap);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT left = {0, 0, width / 2, height};
    RECT right = {width / 2, 0, width, height};
    // Filled last, over the red half. With a height of 400 it covers 100 x 100 pixels; with a
    // height below 4 it is empty.
    RECT corner = {0, 0, height / 4, height / 4};
    FillRect(memory, &left, red);
    FillRect(memory, &right, blue);
    FillRect(memory, &corner, green);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(green);
    // A bitmap can be in one context at a time, so it is taken out here before it is returned to a
    // caller who will select it elsewhere.
    SelectObject(memory, original);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Every pixel of a bitmap as 32-bit values.
std::vector<DWORD> pixelsOf(HBITMAP bitmap)
{
    BITMAP description = describe(bitmap);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = description.bmWidth;
    // A negative height asks for rows from top to bottom.
    info.bmiHeader.biHeight = -description.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel the rows need no padding, so width times height values are exactly what
    // GetDIBits writes.
    std::vector<DWORD> pixels(static_cast<size_t>(description.bmWidth) * description.bmHeight);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, description.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(rows, description.bmHeight);
    return pixels;
}

TEST(FitBitmap, FitsADrawnBitmapIntoTheBox)
{
    struct FitCase {
        Size source;
        Size box;
        Size fitted;
    };
    const FitCase cases[] = {
        {{400, 400}, {200, 100}, {100, 100}}, // a box that is not square
        {{840, 420}, {210, 210}, {210, 105}},  {{70, 105}, {210, 210}, {140, 210}}, // enlarged
        {{1024, 768}, {210, 210}, {210, 157}}, {{210, 210}, {210, 210}, {210, 210}},
    };
    for (const FitCase &item : cases) {
        SCOPED_TRACE(testing::Message() << item.source.width << "x" << item.source.height << " into "
                                        << item.box.width << "x" << item.box.height);
        HBITMAP source = drawnBitmap(item.source.width, item.source.height);
        HBITMAP fitted = fitBitmap(source, item.box.width, item.box.height);
        ASSERT_NE(fitted, nullptr);
        BITMAP description = describe(fitted);
        EXPECT_EQ(description.bmWidth, item.fitted.width);
        EXPECT_EQ(description.bmHeight, item.fitted.height);
        // The points stay inside the three areas at each of the sizes above. For 100 x 100 they
        // are (6, 6) in the 25-pixel green corner, (25, 75) in the red half and (75, 50) in the
        // blue half.
        int w = item.fitted.width;
        int h = item.fitted.height;
        EXPECT_TRUE(closeColour(pixelAt(fitted, w / 16, h / 16), RGB(0, 255, 0), 8));
        EXPECT_TRUE(closeColour(pixelAt(fitted, w / 4, 3 * h / 4), RGB(255, 0, 0), 8));
        EXPECT_TRUE(closeColour(pixelAt(fitted, 3 * w / 4, h / 2), RGB(0, 0, 255), 8));
        DeleteObject(fitted);
        DeleteObject(source);
    }
}

TEST(FitBitmap, LeavesTheSourceUnchangedAndFree)
{
    HBITMAP source = drawnBitmap(400, 300);
    std::vector<DWORD> before = pixelsOf(source);
    HBITMAP fitted = fitBitmap(source, 210, 210);
    ASSERT_NE(fitted, nullptr);
    BITMAP description = describe(source);
    EXPECT_EQ(description.bmWidth, 400);
    EXPECT_EQ(description.bmHeight, 300);
    // Compared inside EXPECT_TRUE so that a difference doesn't print 120,000 pixel values.
    EXPECT_TRUE(pixelsOf(source) == before) << "the source's pixels changed";
    // Both bitmaps are out of fitBitmap's contexts again: a bitmap held by
    // a context can't be selected into another one.
    EXPECT_NE(pixelAt(source, 0, 0), CLR_INVALID);
    EXPECT_NE(pixelAt(fitted, 0, 0), CLR_INVALID);
    DeleteObject(fitted);
    DeleteObject(source);
}

TEST(FitBitmap, GivesNoneWithoutASourceToRead)
{
    HBITMAP source = drawnBitmap(40, 40);
    HDC screen = GetDC(nullptr);
    HDC holder = CreateCompatibleDC(screen);
    // While holder has the bitmap selected, no other context can select it, so fitBitmap can't
    // read it.
    HGDIOBJ original = SelectObject(holder, source);
    EXPECT_EQ(fitBitmap(source, 210, 210), nullptr) << "a source another context holds";
    SelectObject(holder, original);
    DeleteDC(holder);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(fitBitmap(source, 0, 210), nullptr) << "a box of no pixels";
    // The variable keeps the old handle value, which the next call passes on purpose.
    DeleteObject(source);
    EXPECT_EQ(fitBitmap(source, 210, 210), nullptr) << "a deleted bitmap";
    EXPECT_EQ(fitBitmap(nullptr, 210, 210), nullptr);
}

// The height would come to 2 * 210 / 1000 = 0.42, truncated to 0, so it has to be raised to 1.
// CreateCompatibleBitmap gives a 1 x 1 stock bitmap for a zero side, which the width check would
// expose.
TEST(FitBitmap, KeepsAVeryThinPictureOnePixelThick)
{
    HBITMAP source = drawnBitmap(1000, 2);
    HBITMAP fitted = fitBitmap(source, 210, 210);
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(describe(fitted).bmWidth, 210);
    EXPECT_EQ(describe(fitted).bmHeight, 1);
    EXPECT_TRUE(DeleteObject(fitted)) << "a bitmap of the caller's own, not a stock object";
    DeleteObject(source);
}

} // namespace
