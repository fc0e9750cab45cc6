// The decorative full-page background behind the invitation page and the sign-in confirmation page.
import QtQuick
import Korvella.Design
import Korvella.Components

PageBackgroundLayer {
    objectName: "pageBackground"
    dark: Theme.dark
    clip: true
}
