// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Samples the screen of an X display as fast as it can read it and counts the near-black
// pixels in each sample: on a white desktop, a frame shown before it is painted flashes black.
//   DarkPixelSampler SECONDS [X Y WIDTH HEIGHT]
// prints: samples, median, 99th percentile and highest count of the whole screen or the area
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[])
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const bool area = argc > 5;
    const int16_t x = area ? int16_t(std::atoi(argv[2])) : 0;
    const int16_t y = area ? int16_t(std::atoi(argv[3])) : 0;
    const uint16_t width = area ? uint16_t(std::atoi(argv[4])) : screen->width_in_pixels;
    const uint16_t height = area ? uint16_t(std::atoi(argv[5])) : screen->height_in_pixels;
    std::vector<long> counts;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root,
                                              x, y, width, height, ~0u),
                                nullptr);
        if (!image)
            break;
        const uint8_t* data = xcb_get_image_data(image);
        const int length = xcb_get_image_data_length(image);
        long dark = 0;
        for (int i = 0; i + 3 < length; i += 4) // 32 bits a pixel: blue, green, red, unused
            dark += data[i] < 40 && data[i + 1] < 40 && data[i + 2] < 40;
        counts.push_back(dark);
        free(image);
    }
    xcb_disconnect(connection);
    if (counts.empty())
        return 1;
    std::vector<long> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    std::printf("samples %zu median %ld p99 %ld max %ld\n", sorted.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100], sorted.back());
    return 0;
}
