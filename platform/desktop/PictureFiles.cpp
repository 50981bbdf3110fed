/*
 * Shrinks pictures by averaging blocks of pixels, lays pictures out on a named grid, and reads and
 * writes 8-bit RGB PNG files through libpng. The encode and decode helpers run libpng under
 * setjmp, so their error paths only free libpng's structs. readPng decodes into a local image and
 * hands it over only on success. writePng writes beside the target and renames over it, so an
 * existing file is replaced only by a complete one.
 */
#include "platform/desktop/PictureFiles.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/desktop/PictureText.h"

namespace velaro {

namespace {
const int kSheetGap = 4;                // pixels around each cell
const unsigned char kSheetGround = 96;  // grey, so that white pictures keep their edges
const Rgb kSheetInk = {0, 0, 0};        // the names, dark on the ground
const int kLabelMargin = 2;             // font pixels above and below a name
const int kLabelCellSide = 128;         // pixels of the smaller cell side for each font pixel
}  // namespace

Image downscale(const Image& image, int maxSide) {
    const int longer = std::max(image.width, image.height);
    // The factor is ceil(longer / maxSide), at least 1: for 1000 x 600 and maxSide 256 it is 1255
    // / 256 = 4, giving 250 x 150. An empty image gives factor 1 and an empty result.
    const int factor = std::max(1, (longer + maxSide - 1) / maxSide);
    Image out;
    out.width = (image.width + factor - 1) / factor;
    out.height = (image.height + factor - 1) / factor;
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            unsigned count = 0;
            // Blocks at the right and bottom edges are clipped to the image, so they average fewer
            // pixels.
            for (int sy = y * factor; sy < std::min(image.height, (y + 1) * factor); ++sy) {
                for (int sx = x * factor; sx < std::min(image.width, (x + 1) * factor); ++sx) {
                    const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(image.width) +
                                       static_cast<size_t>(sx)) *
                                      3;
                    for (int c = 0; c < 3; ++c) sum[c] += image.rgb[at + static_cast<size_t>(c)];
                    ++count;
                }
            }
            const size_t at =
                (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                3;
            // The sum is rounded to the nearest value: a sum of 5 over 2 pixels gives (5 + 1) / 2
            // = 3.
            for (int c = 0; c < 3; ++c)
                out.rgb[at + static_cast<size_t>(c)] =
                    static_cast<unsigned char>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

Image contactSheet(const std::vector<SheetCell>& cells, int columns) {
    int pictureWidth = 0;
    int pictureHeight = 0;
    for (const SheetCell& cell : cells) {
        pictureWidth = std::max(pictureWidth, cell.picture.width);
        pictureHeight = std::max(pictureHeight, cell.picture.height);
    }
    // Font pixels grow with the pictures: for a largest size of 512 x 384, the scale is 384 / 128
    // = 3.
    const int scale = std::max(1, std::min(pictureWidth, pictureHeight) / kLabelCellSide);
    // Every cell takes the largest width and height. A smaller picture sits at its cell's top
    // left, and the rest shows the ground.
    int cellWidth = pictureWidth;
    for (const SheetCell& cell : cells)
        cellWidth = std::max(cellWidth, textWidth(cell.name, scale));
    const int labelHeight = (kGlyphHeight + 2 * kLabelMargin) * scale;
    const int cellHeight = pictureHeight + labelHeight;

    const int count = static_cast<int>(cells.size());
    // Columns are clamped to between 1 and the cell count. An empty list gives one column, no rows
    // and a bare sheet 8 x 4 pixels.
    columns = std::max(1, std::min(columns, count));
    const int rows = (count + columns - 1) / columns;
    Image sheet;
    // Gaps come before, between and after cells: 3 columns 300 wide make 3 * 300 + 4 * 4 = 916
    // pixels.
    sheet.width = columns * cellWidth + (columns + 1) * kSheetGap;
    sheet.height = rows * cellHeight + (rows + 1) * kSheetGap;
    sheet.rgb.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 3,
                     kSheetGround);
    for (int i = 0; i < count; ++i) {
        const Image& picture = cells[static_cast<size_t>(i)].picture;
        const int left = kSheetGap + (i % columns) * (cellWidth + kSheetGap);
        const int top = kSheetGap + (i / columns) * (cellHeight + kSheetGap);
        const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
        for (int y = 0; y < picture.height; ++y) {
            const size_t to = (static_cast<size_t>(top + y) * static_cast<size_t>(sheet.width) +
                               static_cast<size_t>(left)) *
                              3;
            // Each picture row is copied whole, since the picture is never wider than its cell.
            std::copy_n(picture.rgb.begin() + static_cast<long>(static_cast<size_t>(y) * rowBytes),
                        rowBytes, sheet.rgb.begin() + static_cast<long>(to));
        }
        // The name goes in the band under the tallest picture's height, below a margin scaled with
        // the font.
        drawText(sheet, left, top + pictureHeight + kLabelMargin * scale,
                 cells[static_cast<size_t>(i)].name, scale, kSheetInk);
    }
    return sheet;
}

namespace {

// libpng reports errors by longjmp: nothing here may need a destructor.
bool encode(FILE* file, const Image& image) {
    // With no handlers given, libpng's defaults report an error and longjmp to the buffer set just
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns nonzero when a later libpng call fails. Both that case and a missing info
    // struct free whatever was made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are taken as tightly packed, 3 bytes per pixel, as Image stores them.
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// A file wider or taller than this is refused by libpng as an error.
const int kMaxReadSide = 4096;  // pixels: the largest picture the gallery renders

// libpng's errors end here: the message is kept for the caller, then libpng's longjmp
// returns to decode's setjmp.
void readError(png_structp png, png_const_charp message) {
    // The error pointer is decode's said, given to png_create_read_struct.
    auto* said = static_cast<std::string*>(png_get_error_ptr(png));
    *said = message;
    // This does not return: control goes back to decode's setjmp.
    png_longjmp(png, 1);
}

void readWarning(png_structp /*png*/, png_const_charp /*message*/) {}  // not errors

// libpng reports errors by longjmp: nothing made here may need a destructor; image and
// said belong to the caller.
bool decode(FILE* file, Image& image, std::string& said) {
    // said receives the message of any error, through readError.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &said, readError, readWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxReadSide, kMaxReadSide);
    png_init_io(png, file);
    png_read_info(png, info);

    // Whatever the file holds, 8-bit RGB comes out.
    const png_byte colourType = png_get_color_type(png, info);
    // These transforms turn 16-bit, packed, palette, grey and alpha input into 3 bytes per pixel.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_strip_alpha(png);  // also drops a tRNS chunk, which is never expanded to alpha
    // The number of passes is 1 for a plain file and 7 for an Adam7 interlaced one.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // If the transforms leave anything other than 3 bytes per pixel, the read fails through
    // readError rather than overrunning rows.
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected pixel format");

    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    // On a later failure this buffer is left partly filled; readPng discards it.
    image.rgb.resize(rowBytes * height);
    // Row by row, each pass of an interlaced file over the same rows.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, image.rgb.data() + y * rowBytes, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool readPng(const std::string& path, Image& image, std::string& error) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot read " + path + ": " + strerror(errno);
        return false;
    }
    unsigned char signature[8] = {};
    // A file shorter than 8 bytes counts as not a PNG.
    const bool isPng = fread(signature, 1, sizeof signature, file) == sizeof signature &&
                       png_sig_cmp(signature, 0, sizeof signature) == 0;
    if (!isPng) {
        fclose(file);
        error = "cannot read " + path + ": not a PNG file";
        return false;
    }
    // decode lets libpng read and check the signature itself, so it must start at byte 0.
    rewind(file);
    Image decoded;
    std::string said;
    const bool ok = decode(file, decoded, said);
    fclose(file);
    if (!ok) {
        // said stays empty when libpng's structs could not be made.
        error = "cannot read " + path + ": " + (said.empty() ? "PNG error" : said);
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
    const std::string temporary = path + ".tmp";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + temporary + ": " + strerror(errno);
        return false;
    }
    // errno is cleared so that a nonzero value after encode comes from the writes. Zero means
    // libpng's own error, reported as "PNG error".
    errno = 0;
    const bool encoded = encode(file, image);
    const int writeErrno = errno;
    // A full disk may show only when the buffered bytes go out at close.
    const bool closed = fclose(file) == 0;
    if (!encoded || !closed) {
        // A failed close gives its own errno; otherwise the one saved after encoding is used.
        const int reason = !closed ? errno : writeErrno;
        error = "cannot write " + temporary + ": " + (reason ? strerror(reason) : "PNG error");
        remove(temporary.c_str());
        return false;
    }
    // The temporary file is removed on each failure, so no partial .tmp is left behind.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + strerror(errno);
        remove(temporary.c_str());
        return false;
    }
    return true;
}

bool makeDirectories(const std::string& path, std::string& error) {
    // Each prefix up to a slash, then the whole path; existing folders are passed over.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string prefix = path.substr(0, end);
        // EEXIST is also returned when a plain file has that name, which the stat check below
        // catches.
        if (!prefix.empty() && mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST) {
            error = "cannot create " + prefix + ": " + strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat info {};
    // Success needs the whole path to exist as a directory; a file there gives ENOTDIR.
    const int reason = stat(path.c_str(), &info) != 0 ? errno : S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
    if (reason != 0) error = "cannot create " + path + ": " + strerror(reason);
    return reason == 0;
}

}  // namespace velaro
