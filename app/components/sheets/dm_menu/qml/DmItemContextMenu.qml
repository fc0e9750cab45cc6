// The right-click menu of a one-to-one conversation row.
import QtQuick

DmMenuBase {
    objectName: "dmItemContextMenu"
}
