// The e-mail verification strip across the top of the window; a press anywhere else while it shows is handed on
// (it still reaches what lies under it).
import QtQuick
import Korvella.SignIn

Item {
    id: host
    objectName: "emailVerificationStripHost"
    anchors.fill: parent
    EmailVerificationTips {
        id: strip
        width: host.width
        // Presses on the strip stay on it.
        MouseArea { anchors.fill: parent; z: -1 }
    }
    PointHandler {
        onActiveChanged: if (active && point.position.y > strip.height) EmailVerificationStrip.pressedOutside()
    }
}
