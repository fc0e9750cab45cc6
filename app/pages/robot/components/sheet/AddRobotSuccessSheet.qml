// After an app was added to a community: the success mark, the sentence naming the community, and "Go to"
// the community, which leaves the sheet open.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Robot

Column {
    id: sheet
    objectName: "addRobotSuccessSheet"
    property string appName: ""
    property string communityId: ""
    property string communityName: ""
    property string welcomeChannelId: ""
    width: parent ? parent.width : 360
    topPadding: 24
    bottomPadding: 24
    spacing: 12
    SuccessMark { anchors.horizontalCenter: parent.horizontalCenter }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: Tr.wpiSuccessfully
        font { family: Theme.controls.fontFamily; pixelSize: 16; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    Text {
        objectName: "addedSentence"
        x: 16
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: RobotPages.addedSentence(sheet.appName, sheet.communityName, Theme.tokens.colors.text01)
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
    AppFilledButton {
        objectName: "successGoTo"
        x: 16
        width: parent.width - 32
        height: 40
        label: Tr.wpiGoTo(sheet.communityName)
        pressHandler: () => RobotPages.goToCommunity(sheet.communityId, sheet.welcomeChannelId)
    }
}
