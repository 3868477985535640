/* A terminal game that plays for forty seconds, drawing a frame five times a second the way the demo
 * games do: long enough to measure the launcher while a game runs, once the launch has settled. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <time.h>

enum { PLAY_SECONDS = 40, FRAME_MS = 200 };

int main(void) {
    struct timespec pause = { 0, FRAME_MS * 1000000L };
    for (int frame = 0; frame < PLAY_SECONDS * 1000 / FRAME_MS; frame++) {
        printf("frame %d: the ship drifts\n", frame + 1);
        fflush(stdout);
        nanosleep(&pause, NULL);
    }
    return 0;
}
