// One theme's widgets for the gallery screenshot.
import QtQuick
import Korvella.Design
import Korvella.PowerForm
import Korvella.WebPc.Components

Column {
    spacing: 12
    width: 420
    TitleWidget {
        width: 400
        title: "Invitation pause"
        trailing: Component { Rectangle { width: 36; height: 20; radius: 10; color: Theme.tokens.colors.primary02 } }
        Text { text: "Pause new invitations for a while"; color: Theme.tokens.colors.text03 }
    }
    PowerForm {
        width: 400
        height: 44
        initValue: ({ hours: 8 })
        AppDropDownButton {
            width: 400
            name: "hours"
            items: [{ label: "2 hours", value: 2 }, { label: "8 hours", value: 8 }]
        }
    }
    PowerForm {
        width: 400
        height: 44
        AppDropDownButton { width: 400; name: "none"; hint: "Disabled"; disabled: true; items: [] }
    }
    HookDenseUiSearch { width: 400; hintText: "Search" }
    Row {
        spacing: 8
        WebIconButton { icon: 61862; iconSize: 20; size: 28 }
        MouseAppIconButton2 {}
        WebAvatarEditButton { onTap: () => {} }
        WebAvatarEditButton {}
        LineCardWidget { text: "Moderator"; borderColor: Theme.tokens.colors.line04 }
        LineCardWidget { text: "+3"; color: Theme.tokens.colors.fill02; borderColor: "transparent" }
        LineCardWidget { icon: 61944; borderColor: Theme.tokens.colors.border01 }
    }
    Row {
        spacing: 8
        MaterialWidget {
            width: 190; height: 40; selected: true
            Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Selected row"; color: Theme.tokens.colors.text02 }
        }
        MaterialWidget {
            width: 190; height: 40
            Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Plain row"; color: Theme.tokens.colors.text02 }
        }
    }
    BorderBackground {
        width: 400
        Text { x: 16; anchors.verticalCenter: parent.verticalCenter; text: "Pause invitations"; color: Theme.tokens.colors.text02 }
    }
    WebMouseWidget {
        width: 400; height: 40; radius: 8; restColor: Theme.tokens.colors.fill03
        Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "Title input"; color: Theme.tokens.colors.text04 }
    }
    FocusableWidget {
        width: 200; height: 44
        Rectangle { width: 200; height: 44; radius: 16; color: Theme.tokens.colors.fill03
            Text { anchors.centerIn: parent; text: "Focusable"; color: Theme.tokens.colors.text02 } }
    }
}
