// The channel's introduction, three lines until "View all".
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n

Column {
    id: root
    objectName: "memberDescription"
    required property QtObject head
    spacing: 6
    Text {
        text: Tr.memberHeadIntroduction
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: Theme.tokens.colors.text01
    }
    ExpandableText {
        objectName: "memberDescriptionText"
        width: root.width
        text: root.head.description
        maxLines: 3
        fontSize: 14
        textColor: Theme.tokens.colors.text02
        expandLabel: Tr.memberHeadViewAll
        collapseLabel: Tr.memberHeadFoldUp
    }
}
