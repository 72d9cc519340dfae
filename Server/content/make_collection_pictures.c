/* Writes the collection pictures of the hall "meadow" into collection/meadow/: for episodes 1 and
 * 2 the coloured picture, its black (grey) twin and the thumbnails of both, as baseline JPEGs.
 * Each picture is a flat landscape (sky, sun, hills) cut by a 4 x 6 grid of lighter lines, one
 * piece per collection item. Build and run from this folder:
 *     cc make_collection_pictures.c -ljpeg -o /tmp/pictures && /tmp/pictures
 */
#include <stdio.h>
#include <stdlib.h>
#include <jpeglib.h>

static void Pixel(int episode, int width, int height, int x, int y, int grey, unsigned char* out) {
    /* the sky, a sun in the upper corner, two hills; episode 2 at dusk */
    int r = episode == 1 ? 120 : 230, g = episode == 1 ? 190 : 140, b = episode == 1 ? 240 : 110;
    const int sx = width * 3 / 4, sy = height / 5, sr = width / 8;
    if ((x - sx) * (x - sx) + (y - sy) * (y - sy) < sr * sr) { r = 250; g = 220; b = 60; }
    const int hill = height * 11 / 20 + (x * (width - x)) / (width * 4) * -1 + height / 10;
    if (y > hill) { r = 70; g = episode == 1 ? 160 : 120; b = 60; }
    if (y > height * 4 / 5) { r = 50; g = 120; b = 40; }
    /* the pieces: 4 columns, 6 rows */
    if (x % (width / 4) == 0 || y % (height / 6) == 0) { r = (r + 255) / 2; g = (g + 255) / 2; b = (b + 255) / 2; }
    if (grey) { const int l = (r * 30 + g * 59 + b * 11) / 100; r = g = b = l; }
    out[0] = (unsigned char)r; out[1] = (unsigned char)g; out[2] = (unsigned char)b;
}

static int Write(const char* path, int episode, int width, int height, int grey) {
    FILE* file = fopen(path, "wb");
    if (!file) return 1;
    struct jpeg_compress_struct info;
    struct jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = (JDIMENSION)width;
    info.image_height = (JDIMENSION)height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char* row = malloc((size_t)width * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) Pixel(episode, width, height, x, y, grey, row + x * 3);
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    free(row);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    fclose(file);
    return 0;
}

int main(void) {
    char path[128];
    for (int episode = 1; episode <= 2; ++episode) {
        const char* forms[] = {"", "_b", "_thumbnail", "_thumbnail_b"};
        for (int form = 0; form < 4; ++form) {
            snprintf(path, sizeof path, "collection/meadow/episode%d%s.jpg", episode, forms[form]);
            const int thumb = form >= 2;
            if (Write(path, episode, thumb ? 60 : 240, thumb ? 90 : 360, form % 2)) {
                fprintf(stderr, "cannot write %s\n", path);
                return 1;
            }
        }
    }
    return 0;
}
