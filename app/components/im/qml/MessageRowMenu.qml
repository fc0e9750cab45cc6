// A row's message menu once made: right click on a sent message. A row makes it at its first right press only (most
// rows are never right-clicked); the hover toolbar has a holder of its own.
import QtQuick
import Korvella.Components
import Korvella.Im

MessageMenu {
    triggerMode: AppContextMenu.RightClick
}
