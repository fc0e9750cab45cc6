// "Channel Category": "Uncategorized" or one of the community's categories; the choice closes the page.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.CreateChannel

Rectangle {
    id: page
    objectName: "categorySelectPage"
    readonly property alias select: select
    implicitWidth: 520
    implicitHeight: 600
    color: Theme.tokens.colors.background01

    CategorySelectModel { id: select }
    Component.onCompleted: Qt.callLater(select.open)

    PageBar { id: bar; title: Tr.cmgChannelCategory }
    Flickable {
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: 16
            width: parent.width - 32
            spacing: 8
            FormSection {
                width: parent.width
                title: select.title
                ListItem {
                    objectName: "categoryChoice_0"
                    title: Tr.chsetUncategorized
                    tapHandler: () => select.choose("0")
                }
            }
            FormSection {
                width: parent.width
                visible: select.categories.length > 0
                Repeater {
                    model: select.categories
                    ListItem {
                        required property var modelData
                        objectName: "categoryChoice_" + modelData.id
                        title: modelData.name
                        tapHandler: () => select.choose(modelData.id)
                    }
                }
            }
        }
    }
}
