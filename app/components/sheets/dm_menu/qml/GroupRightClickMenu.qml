// The right-click menu of a group chat row.
import QtQuick

DmMenuBase {
    objectName: "groupRightClickMenu"
}
