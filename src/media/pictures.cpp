// Pictures decoded from IMG resources through OLE and fitted into a box.
// No failure shows a message: the result is none and the caller decides.
#include "media/pictures.h"

#include <ole2.h>
#include <olectl.h>

#include "media/picture_fit.h"

HBITMAP loadResourcePicture(HMODULE module, int resourceNumber, const char *type, int boxWidth, int boxHeight)
{
    HBITMAP fitted = nullptr;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(resourceNumber), type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    if (!loaded)
        return nullptr;
    DWORD size = SizeofResource(module, found);
    const void *bytes = LockResource(loaded);
    HBITMAP decoded = bytes ? decodePicture(bytes, size) : nullptr;
    FreeResource(loaded);
    if (decoded) {
        fitted = fitBitmap(decoded, boxWidth, boxHeight);
        // Nothing uses the full-size picture once it is fitted, and every
        // call decodes anew, so it goes at once instead of living on as a
        // leaked bitmap per picture and per reveal.
        DeleteObject(decoded);
    }
    return fitted;
}

// A copy of the picture's bitmap, or none when the picture holds no bitmap.
// The loader reads icon files and metafiles too; their handle is an icon or
// a metafile, not a bitmap. Wine's CopyImage refuses such a handle as a
// bitmap, but the picture's type says it first, so the result doesn't hang
// on how the copy treats a handle of the wrong kind.
static HBITMAP copyPictureBitmap(IPicture *picture)
{
    SHORT pictureType = PICTYPE_UNINITIALIZED;
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Type(&pictureType)) || pictureType != PICTYPE_BITMAP)
        return nullptr;
    if (FAILED(picture->get_Handle(&handle)) || !handle)
        return nullptr;
    HANDLE source = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle));
    return static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HBITMAP decodePicture(const void *bytes, DWORD size)
{
    HBITMAP copy = nullptr;
    HGLOBAL block = nullptr;   // freed here until a stream owns it
    IStream *stream = nullptr; // owns block once created
    IPicture *picture = nullptr;
    void *blockBytes = nullptr;

    // Nests inside an initialisation already in force (S_FALSE) and is
    // balanced by the one CoUninitialize below, success or not; only a
    // failure (RPC_E_CHANGED_MODE) takes no reference to give back.
    HRESULT com = CoInitialize(nullptr);
    if (bytes && size > 0)
        block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block)
        blockBytes = GlobalLock(block);
    if (blockBytes) {
        CopyMemory(blockBytes, bytes, size);
        GlobalUnlock(block);
        if (SUCCEEDED(CreateStreamOnHGlobal(block, TRUE, &stream)) && stream)
            block = nullptr;
    }
    if (stream
        && SUCCEEDED(OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                                    reinterpret_cast<void **>(&picture)))
        && picture)
        copy = copyPictureBitmap(picture);

    if (picture)
        picture->Release();
    if (stream)
        stream->Release();
    if (block)
        GlobalFree(block);
    if (SUCCEEDED(com))
        CoUninitialize();
    return copy;
}

HBITMAP fitBitmap(HBITMAP source, int boxWidth, int boxHeight)
{
    BITMAP description;
    int fittedWidth = 0;
    int fittedHeight = 0;
    HBITMAP fitted = nullptr;
    HGDIOBJ fromOriginal = nullptr;

    if (!source || boxWidth < 1 || boxHeight < 1
        || GetObjectA(source, sizeof description, &description) != sizeof description)
        return nullptr;
    fitSize(description.bmWidth, description.bmHeight, boxWidth, boxHeight, &fittedWidth, &fittedHeight);
    // A very thin picture truncates to no rows or columns, and a bitmap of
    // no pixels would come back as the system's 1x1 stock bitmap, which the
    // caller could not own; such a picture is shown one pixel thick instead.
    if (fittedWidth < 1)
        fittedWidth = 1;
    if (fittedHeight < 1)
        fittedHeight = 1;

    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    if (from && to)
        fitted = CreateCompatibleBitmap(screen, fittedWidth, fittedHeight);
    // Selecting fails for a bitmap that another context holds; then there
    // is nothing to copy from, and a blank bitmap would pass for a picture.
    if (fitted)
        fromOriginal = SelectObject(from, source);
    if (fromOriginal) {
        HGDIOBJ toOriginal = SelectObject(to, fitted);
        SetStretchBltMode(to, HALFTONE);
        SetBrushOrgEx(to, 0, 0, nullptr); // HALFTONE wants it set after the mode
        StretchBlt(to, 0, 0, fittedWidth, fittedHeight, from, 0, 0, description.bmWidth, description.bmHeight,
                   SRCCOPY);
        SelectObject(from, fromOriginal);
        SelectObject(to, toOriginal);
    } else if (fitted) {
        DeleteObject(fitted);
        fitted = nullptr;
    }
    if (from)
        DeleteDC(from);
    if (to)
        DeleteDC(to);
    ReleaseDC(nullptr, screen);
    return fitted;
}
