import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.L10n
import Korvella.PowerForm
import Korvella.Components
import Korvella.ChannelSettings
import Korvella.ChannelSettingsTest

Item {
    id: window
    width: 520
    height: 1800

    readonly property var desktopOrder: ["name", "description", "category", "permissions", "invitations",
        "commands", "translation", "notice", "slowMode", "audioQuality", "userLimit", "subscriptions", "delete"]

    Component {
        id: panel
        Rectangle {
            id: holder
            property alias sections: list
            property alias form: form
            property string channelId
            property var order: window.desktopOrder
            width: window.width
            height: form.y + list.implicitHeight + 16
            color: Theme.tokens.colors.background01
            SettingsWebTitle {
                id: heading
                objectName: "panelTitle"
                x: 16
                y: 16
                width: parent.width - 32
                text: Tr.channelSettings
            }
            SettingsWebTitle {
                id: subheading
                x: 16
                y: heading.y + heading.height + 4
                width: parent.width - 32
                kind: SettingsWebTitle.Kind.PanelSubtitle
                text: Tr.chsetPermissionTips
            }
            PowerForm {
                id: form
                x: 16
                y: subheading.y + subheading.height + 8
                width: parent.width - 32
                initValue: list.model.initialValues
                ChannelSettingsSections {
                    id: list
                    width: parent.width
                    channelId: holder.channelId
                    sections: holder.order
                    slowModeTitle: Tr.chsetSpeakingFrequency
                }
            }
        }
    }

    KorvellaTestCase {
        name: "ChannelSettingsSections"
        when: windowShown

        function make(channelId, order) {
            const p = createTemporaryObject(panel, window, { channelId: channelId, order: order || window.desktopOrder })
            verify(p)
            tryVerify(() => p.sections.model.found, 10000)
            // Sections take their rows on a later turn; wait until the last one is laid out.
            tryVerify(() => find(p, "section_delete").y > 0 && find(p, "deleteRow").height > 0, 10000)
            waitForRendering(p)
            return p
        }
        function find(p, name) { return findChild(p, name) }
        function sectionShown(p, name) {
            const s = find(p, "section_" + name)
            return s !== null && s.visible && s.height > 0
        }

        function test_ownerSeesEveryRowAndADesktopScreenshot() {
            const p = make("ct")
            tryVerify(() => sectionShown(p, "permissions"), 10000)
            verify(sectionShown(p, "notice"))
            compare(find(p, "permissionRow").title, "Channel Permissions")
            compare(find(p, "panelTitle").font.pixelSize, 24)
            compare(find(p, "slowModeSlider").label, "1 minute")  // 45 s shows the nearest stop
            compare(find(p, "slowModeSlider").value, 45)  // and stays 45 until a drag
            compare(find(p, "bitrateSlider").label, "64.0kbps")  // a text channel has no media properties
            compare(find(p, "userLimitSlider").label, "10 Users")
            const done = p.grabToImage((r) => r.saveToFile(ChannelSettingsTest.path("channel_settings_desktop.png")))
            verify(done)
            tryVerify(() => ChannelSettingsTest.exists("channel_settings_desktop.png"), 10000)
        }

        function test_aVoiceChannelsPermissionRowHasNoTips() {
            const p = make("cv")
            tryVerify(() => sectionShown(p, "permissions"), 10000)
            compare(find(p, "permissionSection").tips, "")
            compare(find(p, "bitrateSlider").label, "80.0kbps")
            compare(find(p, "userLimitSlider").label, "25 Users")
        }

        function test_withoutRightsTheGatedSectionsLeaveNoGap() {
            const p = make("ot")
            const invitations = find(p, "section_invitations")
            verify(!sectionShown(p, "permissions"))
            verify(!sectionShown(p, "notice"))
            compare(find(p, "section_permissions").height, 0)
            // The invitation section follows the category section directly.
            const category = find(p, "section_category")
            compare(invitations.y, category.y + category.height)
        }

        function test_aCommunityWithoutCategoriesOffersOnlyUncategorized() {
            const p = make("ot")
            const entries = p.sections.model.categoryEntries
            compare(entries.length, 1)
            compare(entries[0].label, "Uncategorized")
            compare(entries[0].value, "0")
            compare(p.sections.model.categoryName("nowhere"), "Uncategorized")
            const owned = make("ct")
            compare(owned.sections.model.categoryEntries.map(e => e.label), ["Uncategorized", "Projects", "Archive"])
        }

        function test_theSliderSetsItsFieldOnlyAfterADrag() {
            const p = make("cv")
            const slider = find(p, "bitrateSlider")
            compare(slider.value, 80)  // the starting value, untouched
            const track = findChild(slider, "slider")
            mouseDrag(track, 5, track.height / 2, track.width - 10, 0)
            tryCompare(slider, "label", "96.0kbps", 10000)
            tryCompare(slider, "value", 96, 10000)
        }

        function test_rowsPushTheirRoutes_data() {
            return [
                { tag: "permissions", row: "permissionRow", location: "/ct/permission" },
                { tag: "invitations", row: "invitationRow",
                  location: "/invitation-management-page?community-id=c&channel-id=ct" },
                { tag: "commands", row: "commandRow", location: "/command-management-page?community-id=c&channel-id=ct" },
                { tag: "subscriptions", row: "subscribedRow", location: "/ct/subscribedList" },
            ]
        }
        function test_rowsPushTheirRoutes(data) {
            const p = make("ct")
            tryVerify(() => sectionShown(p, "permissions"), 10000)
            const spy = createTemporaryObject(signalSpyComponent, window, { target: p.sections, signalName: "rowOpened" })
            const depth = ChannelSettingsTest.depth()
            mouseClick(find(p, data.row))
            compare(ChannelSettingsTest.location(), data.location)
            compare(ChannelSettingsTest.depth(), depth + 1)
            compare(spy.count, 1)
            compare(Array.from(spy.signalArguments[0]), [data.tag, "ct", "c"])
            verify(ChannelSettingsTest.pop(undefined))
        }

        function test_theLinkRowShowsItsTypeAndReloadsOnlyAfterAnUpdate() {
            ChannelSettingsTest.addLinkChannel("cl", "mps://docs.example.com/start")
            const p = make("cl", ["link", "delete"])
            const row = find(p, "linkRow")
            compare(row.trailingText, "https://docs.example.com/start")
            const icon = find(p, "linkTypeIcon")
            verify(icon && icon.visible)
            compare(icon.type, 13)
            verify(p.grabToImage((r) => r.saveToFile(ChannelSettingsTest.path("channel_settings_link.png"))))
            tryVerify(() => ChannelSettingsTest.exists("channel_settings_link.png"), 10000)
            const reloads = createTemporaryObject(signalSpyComponent, window, { target: p.sections.model, signalName: "reloaded" })
            // Leaving the editor without a save changes nothing.
            mouseClick(row)
            compare(ChannelSettingsTest.location(), "/link-channel-edit-link/cl")
            verify(ChannelSettingsTest.pop(undefined))
            wait(50)
            compare(reloads.count, 0)
            mouseClick(row)
            verify(ChannelSettingsTest.popLinkUpdated("https://docs.example.com/next"))
            tryCompare(reloads, "count", 1, 10000)
        }

        function test_theCategoryPickerSetsTheField() {
            const p = make("ct")
            const chosen = createTemporaryObject(signalSpyComponent, window, { target: p.sections.model, signalName: "categoryChosen" })
            verify(p.sections.model.openRow("category", "ck"))
            compare(ChannelSettingsTest.location(), "/category-select-page?community-id=c&from-category=ck")
            verify(ChannelSettingsTest.pop("ck2"))
            tryCompare(chosen, "count", 1, 10000)
            compare(chosen.signalArguments[0][0], "ck2")
            verify(!p.sections.model.openRow("nothing"))
        }

        Component { id: signalSpyComponent; SignalSpy {} }
    }
}
