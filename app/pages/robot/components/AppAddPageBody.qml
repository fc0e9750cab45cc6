// The add page's scrolling column: the header, what the app will do, the community row and the permission
// groups, then the tips.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Settings
import Korvella.Robot

Column {
    id: body
    required property var model
    required property var page
    topPadding: 16

    component ChevronRow: Rectangle {
        id: row
        property string title: ""
        property string trailing: ""
        property color trailingColor: Theme.tokens.colors.text03
        signal tapped()
        width: body.width
        height: 52
        radius: 12
        color: Theme.tokens.colors.background02
        TapHandler { onTapped: row.tapped() }
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: row.title
            font { family: Theme.controls.fontFamily; pixelSize: 16 }
            color: Theme.tokens.colors.text01
        }
        Text {
            objectName: "rowTrailing"
            anchors { right: chevron.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, 160)
            text: row.trailing
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font { family: Theme.controls.fontFamily; pixelSize: 14 }
            color: row.trailingColor
        }
        KvlIcon { id: chevron; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                  codePoint: 0xF1DC; size: 16; color: Theme.tokens.colors.icon03 }
    }

    RobotAuthorizationHeader {
        width: parent.width
        name: body.model.app.name || ""
        icon: body.model.app.icon || ""
        subtitle: Tr.wpiWouldLikeAccess
    }
    Column {
        visible: body.model.scopes.length > 0
        width: parent.width
        topPadding: 16
        spacing: 8
        Text {
            text: Tr.wpiThisOperationWill
            font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.DemiBold }
            color: Theme.tokens.colors.text01
        }
        Repeater {
            model: body.model.scopes
            delegate: Row {
                required property string modelData
                spacing: 8
                KvlIcon { codePoint: 0xF21F; size: 24; color: Theme.tokens.colors.primary02 }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: body.width - 32
                    text: modelData
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font { family: Theme.controls.fontFamily; pixelSize: 16 }
                    color: Theme.tokens.colors.text01
                }
            }
        }
    }
    Text {
        width: parent.width
        topPadding: 20
        bottomPadding: 8
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: Tr.wpiNeedsPermission + "<font color=\"" + Theme.tokens.colors.primary02 + "\">"
              + Tr.wpiAddAppsInCommunity + "</font>"
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
    ChevronRow {
        objectName: "addCommunityRow"
        title: Tr.wpiAddToCommunity
        trailing: body.page.communityName !== "" ? body.page.communityName : Tr.wpiSelectCommunity
        trailingColor: body.model.showCommunityError ? Theme.tokens.colors.redPrimary : Theme.tokens.colors.text03
        onTapped: body.page.chooseCommunity()
    }
    Text {
        visible: body.model.groups.length > 0
        width: parent.width
        topPadding: 20
        bottomPadding: 8
        wrapMode: Text.Wrap
        text: Tr.wpiWithoutGranting
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
    Column {
        width: parent.width
        spacing: 8
        Repeater {
            model: body.model.groups
            delegate: ChevronRow {
                required property var modelData
                objectName: "groupRow_" + modelData.key
                title: modelData.title
                trailing: modelData.rows.filter(r => r.on).length + "/" + modelData.rows.length
                onTapped: body.page.chooseGroup(modelData.key)
            }
        }
    }
    RobotAuthorizationTips {
        width: parent.width
        app: body.model.app
    }
}
