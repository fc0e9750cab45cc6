// A context menu of the call scene: its panel takes the scene's dark look, not the window's.
import QtQuick
import Korvella.Design

AppContextMenu {
    openerLook: true
}
