// Tags left to right in at most three runs; "..." ends the third run when tags are left out.
import QtQuick
import Korvella.Design
import Korvella.Components

ExtendedRenderWrap {
    id: wrap
    indicator: Text {
        text: "..."
        color: Theme.tokens.colors.text01
        font.pixelSize: 14
    }
}
