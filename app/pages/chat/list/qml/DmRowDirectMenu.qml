// A conversation row's right-click menu, in a file of its own so its types load with the first right click.
import QtQuick
import Korvella.Sheets.DmMenu

DmItemContextMenu { channelId: parent ? parent.channelId : ""; userId: parent ? parent.userId : "" }
