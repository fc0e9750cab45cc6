// The title bar of a generic sheet with the options' leading and trailing actions.
import QtQuick
import Korvella.Design
import Korvella.Components

BottomSheetAppBar {
    objectName: "sheetTitleBar"
    property var options: ({})
    title: options.title || ""
    leading: (options.sheetOptions || {}).leading || null
    trailing: (options.sheetOptions || {}).trailing || null
}
