/* Sends keys and pointer events into KWin through its fake-input protocol,
 * one command a line from standard input, and answers each with "ok" once
 * KWin has handled it (a round trip), so that the caller knows the event is
 * in before it looks at the screen:
 *
 *   key CODE 1|0         a key pressed or released, by its evdev code
 *   move X Y             the pointer to X, Y in the compositor's space
 *   button CODE 1|0      a pointer button pressed or released (272 is left)
 *
 * KWin offers the protocol only to a program whose desktop entry asks for
 * it (X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input). Exit status 2 when
 * it is not offered, 1 on any other trouble. */
#include "fake-input-client-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

static struct org_kde_kwin_fake_input *fake_input;
static uint32_t fake_input_version;

static void global_added(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                         uint32_t version)
{
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0)
        return;
    /* Keys came with version 4, absolute motion with 3. */
    fake_input_version = version < 4 ? version : 4;
    fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, fake_input_version);
}

static void global_removed(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

int main(void)
{
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "kwin_fake_input: cannot connect to the Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "kwin_fake_input: the compositor offers no org_kde_kwin_fake_input\n");
        return 2;
    }
    if (fake_input_version < 4) {
        fprintf(stderr, "kwin_fake_input: org_kde_kwin_fake_input version %u has no keys\n", fake_input_version);
        return 2;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "pomrick tests", "drives the program under test");

    char line[256];
    setvbuf(stdout, NULL, _IOLBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        char command[16];
        double a = 0, b = 0;
        if (sscanf(line, "%15s %lf %lf", command, &a, &b) != 3) {
            fprintf(stderr, "kwin_fake_input: cannot read '%s'\n", line);
            return 1;
        }
        if (strcmp(command, "key") == 0)
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)a, (uint32_t)b);
        else if (strcmp(command, "move") == 0)
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(a),
                                                            wl_fixed_from_double(b));
        else if (strcmp(command, "button") == 0)
            org_kde_kwin_fake_input_button(fake_input, (uint32_t)a, (uint32_t)b);
        else {
            fprintf(stderr, "kwin_fake_input: no command '%s'\n", command);
            return 1;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "kwin_fake_input: the compositor went away\n");
            return 1;
        }
        puts("ok");
    }
    wl_display_disconnect(display);
    return 0;
}
