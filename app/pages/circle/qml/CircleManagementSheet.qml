// The phone browser's "Circle Management" sheet: the circle's web link (a tap copies it), its channel permissions
// and its recommended topics. Each entry closes the sheet before it opens its page.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Circle

Item {
    id: sheet
    objectName: "circleManagementSheet"
    required property CircleHomeState home
    width: parent ? parent.width : 390
    implicitHeight: sections.implicitHeight + 24

    function close() { DialogHost.popRoute(sheet) }

    Column {
        id: sections
        x: 16
        width: sheet.width - 32
        spacing: 16
        FormSection {
            width: parent.width
            title: Tr.cswCircleLink
            Rectangle {
                objectName: "circleManagementLink"
                width: parent.width
                height: 48
                radius: 8
                color: Theme.tokens.colors.fill04
                Text {
                    objectName: "circleManagementLinkText"
                    anchors { left: parent.left; leftMargin: 16; right: copyIcon.left; rightMargin: 12
                              verticalCenter: parent.verticalCenter }
                    text: sheet.home.circleLink()
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: 14
                    color: Theme.tokens.colors.text02
                }
                KvlIcon {
                    id: copyIcon
                    anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    codePoint: 62048
                    size: 16
                    color: Theme.tokens.colors.icon02
                }
                TapHandler { onTapped: sheet.home.copyLink() }
            }
        }
        FormSection {
            width: parent.width
            ListItemWithChevron {
                objectName: "circleManagementPermissions"
                title: Tr.circleManagementPermissions
                tapHandler: function() { sheet.close(); sheet.home.openPermissions() }
            }
        }
        FormSection {
            width: parent.width
            ListItemWithChevron {
                objectName: "circleManagementTopics"
                title: Tr.wpsSetRecommendedTopics
                tapHandler: function() { sheet.close(); sheet.home.openRecommendedTopics() }
            }
        }
    }
}
