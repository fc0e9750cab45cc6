import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.CommunityOverview
import Korvella.OverviewTest

Item {
    id: root
    width: 480
    height: 900

    Component { id: overviewPage; CommunityOverviewPage { width: 480; height: 900; communityId: "700" } }
    Component { id: openPage; PublicCommunitySettingsPage { width: 480; height: 1100; communityId: "700" } }
    Component { id: securityPage; SecurityLevelManagementPage { width: 480; height: 600 } }
    Component { id: wizardIntro; TissueTransformationPage { width: 480; height: 760 } }
    Component { id: wizardOne; TissueTransformationOnePage { width: 480; height: 760 } }
    Component { id: wizardTwo; TissueTransformationTwoPage { width: 480; height: 760 } }
    Component { id: wizardThree; TissueTransformationThreePage { width: 480; height: 900 } }
    Component { id: exclusiveLink; ExclusiveLinkDialog { link: "https://invite.korvella.app/abcd_1"; displayLink: "invite.korvella.app/abcd_1" } }
    Component { id: routedOpenPage; PublicCommunitySettingsPage { width: 480; height: 600 } }
    Component { id: bannerPage; CommunityBannerSettingsPage { width: 480; height: 760; communityId: "700" } }

    KorvellaTestCase {
        name: "CommunityOverviewPages"
        when: windowShown

        function initTestCase() { verify(UiHost.install(root.Window.window)) }
        function init() { OverviewTest.clear() }

        function save(item, name) {
            let saved = false
            let ok = false
            item.grabToImage(function(r) { ok = r.saveToFile(OverviewTest.path(name)); saved = true })
            tryVerify(() => saved, 10000)
            verify(ok, "saved " + name)
        }
        function part(item, name) { return findChild(item, name) }
        function open(component, flags, owner) {
            OverviewTest.seed(flags, owner)
            const page = createTemporaryObject(component, root)
            verify(page)
            tryVerify(() => page.model.found, 10000)
            waitForRendering(page, 1000)
            return page
        }
        function closed(page) {
            let done = false
            page.closeRequested.connect(() => done = true)
            return () => done
        }

        function test_saving_untouched_sends_nothing_and_closes() {
            const page = open(overviewPage, 0, "42")
            compare(page.formState.values.name, "Korvella Demo")
            compare(part(page, "welcomeChannelRow").trailingText, "general")
            verify(part(page, "disbandRow").visible, "the owner sees the way out")
            save(page, "community_overview.png")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(isClosed, 10000)
            compare(OverviewTest.patches().length, 0)
            compare(OverviewTest.toasts, ["Successfully saved"])
        }

        function test_a_picked_icon_is_an_unsaved_change() {
            const page = open(overviewPage, 0, "42")
            const back = part(page, "conditionalBackButton")
            verify(back !== null)
            verify(!back.mustConfirm, "nothing changed yet")
            OverviewTest.scriptPicture()
            page.model.pickPicture(false)
            tryVerify(() => page.model.pickedPicture.length > 0, 10000)
            verify(back.mustConfirm, "leaving would lose the picked icon")
        }

        function test_only_the_changed_fields_are_sent() {
            // verified: an introduction alone asks no review question
            const page = open(overviewPage, 0x40, "42")
            verify(part(page, "verifiedNote").visible)
            page.formState.setFieldValue("description", "Now with a new introduction.")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(isClosed, 10000)
            compare(OverviewTest.patches(), ['{"description":"Now with a new introduction."}'])
        }

        function test_name_rules_gate_save() {
            const page = open(overviewPage, 0, "1")
            verify(!part(page, "disbandRow").visible, "a non-owner has no transfer or disband")
            verify(!part(page, "transferRow").visible)
            page.formState.setFieldValue("name", "")
            tryVerify(() => !part(page, "overviewSave").enabled, 10000)
            compare(page.formState.errors.name, "Community Name")
            page.formState.setFieldValue("name", "x".repeat(201))
            compare(page.formState.errors.name, "The maximum length cannot be greater than 200 characters")
            verify(!part(page, "overviewSave").enabled)
            page.formState.setFieldValue("name", "x".repeat(200))
            verify(part(page, "overviewSave").enabled)
        }

        function test_welcome_channels_are_text_channels_only() {
            const page = open(overviewPage, 0, "42")
            compare(page.model.welcomeChoices().map(c => c.title).sort(), ["announcements-chat", "general"])
        }

        function test_a_name_arriving_follows_only_an_untouched_field() {
            const page = open(overviewPage, 0, "42")
            OverviewTest.renameFromService("Korvella Renamed")
            tryCompare(page.formState.values, "name", "Korvella Renamed", 10000)
            compare(Object.keys(page.formState.getPatchValues()).length, 0)
            page.formState.setFieldValue("name", "Mine")
            OverviewTest.renameFromService("Korvella Again")
            wait(50)
            compare(page.formState.values.name, "Mine")
        }

        function test_a_refusal_keeps_the_page_and_the_edits() {
            const page = open(overviewPage, 0, "42")
            OverviewTest.refuse(1001, "Not now")
            page.formState.setFieldValue("description", "Changed")
            const isClosed = closed(page)
            mouseClick(part(page, "overviewSave"))
            tryVerify(() => OverviewTest.toasts.indexOf("Not now") >= 0, 10000)
            tryVerify(() => !page.model.busy, 10000)
            verify(!isClosed())
            compare(page.formState.values.description, "Changed")
        }

        function test_banner_default_sends_only_the_flags() {
            const page = open(bannerPage, 0x44, "42")
            verify(page.custom)
            verify(!part(page, "bannerSave").enabled)
            mouseClick(part(page, "defaultBannerOption"), 10, 10)
            verify(!page.custom)
            verify(part(page, "bannerSave").enabled)
            // there and back again: nothing to save
            mouseClick(part(page, "customBannerOption"), 10, 10)
            verify(!part(page, "bannerSave").enabled)
            mouseClick(part(page, "defaultBannerOption"), 10, 10)
            save(page, "community_banner.png")
            const isClosed = closed(page)
            mouseClick(part(page, "bannerSave"))
            tryVerify(isClosed, 10000)
            compare(OverviewTest.patches(), ['{"flags":64}'])
            compare(OverviewTest.storedFlags(), 64)
        }

        function flip(page, name) {
            const sw = part(part(page, name), "switchControl") || part(page, name)
            mouseClick(sw, sw.width - 20, sw.height / 2)
        }
        function openSettings(flags) {
            const page = open(openPage, flags, "42")
            tryVerify(() => page.model.fetched, 10000)
            OverviewTest.clear()
            return page
        }

        function test_open_settings_read_the_id_from_their_address() {
            OverviewTest.seed(0, "42")
            OverviewTest.go("/community/700/settings/embed")
            const page = createTemporaryObject(routedOpenPage, root)
            tryVerify(() => page.model.found, 10000)
            compare(page.model.communityId, "700")
            OverviewTest.go("/friend")
        }

        function test_privacy_switches_both_bits() {
            const page = openSettings(0x1)
            flip(page, "privacySwitch")
            tryVerify(() => OverviewTest.patches().length === 1, 10000)
            compare(JSON.parse(OverviewTest.patches()[0]).flags & 3, 3)
            tryVerify(() => page.model.privacy, 10000)
            verify(part(page, "directMessagesSwitch").disabled === true, "no direct-message change in privacy mode")
            flip(page, "privacySwitch")
            tryVerify(() => OverviewTest.patches().length === 2, 10000)
            compare(JSON.parse(OverviewTest.patches()[1]).flags & 3, 0)
        }

        function test_two_quick_flips_keep_both_bits() {
            const page = openSettings(0)
            page.model.setPublic(true)
            page.model.setDirectMessages(false)
            tryVerify(() => OverviewTest.patches().length === 2, 10000)
            compare(JSON.parse(OverviewTest.patches()[0]).flags, 0x10)
            compare(JSON.parse(OverviewTest.patches()[1]).flags, 0x90)
            tryCompare(OverviewTest, "storedFlagsNow", 0x90, 10000)
        }

        function test_circles_and_embed_wait_for_a_public_community() {
            const page = openSettings(0x28)
            verify(!page.model.circles && !page.model.embed)
            verify(part(page, "circlesSwitch").disabled === true)
            compare(part(page, "channelsRow").opacity, 0.38)
            flip(page, "publicSwitch")
            tryVerify(() => page.model.circles && page.model.embed, 10000)
            compare(part(page, "channelsRow").trailingText, "2 channels")
            verify(part(page, "exclusiveCodeSection").visible === false, "not verified: no code")
            save(page, "community_open_settings.png")
        }

        function test_exclusive_link_dialog_copies_the_whole_link() {
            const dialog = createTemporaryObject(exclusiveLink, root)
            waitForRendering(dialog, 1000)
            compare(part(dialog, "exclusiveLinkText").text, "invite.korvella.app/abcd_1")
            save(dialog, "exclusive_link.png")
            mouseClick(part(dialog, "exclusiveLinkCopy"))
            compare(OverviewTest.clipboard(), "https://invite.korvella.app/abcd_1")
        }

        function test_exclusive_code_rules() {
            const page = openSettings(0x140)
            const field = part(page, "exclusiveCodeField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ShiftModifier)
            for (const k of [Qt.Key_B, Qt.Key_C, Qt.Key_D, Qt.Key_Space, Qt.Key_Minus]) keyClick(k)
            compare(field.text, "abcd")
            verify(part(page, "exclusiveCodeError").visible)
            verify(!part(page, "exclusiveCodeSave").enabled)
            keyClick(Qt.Key_Underscore, Qt.ShiftModifier)
            compare(field.text, "abcd_")
            verify(!part(page, "exclusiveCodeError").visible)
            mouseClick(part(page, "exclusiveCodeSave"))
            tryVerify(() => OverviewTest.patches().length === 1, 10000)
            compare(JSON.parse(OverviewTest.patches()[0]).exclusive_code, "abcd_")
            tryVerify(() => OverviewTest.toasts.indexOf("Saved successfully") >= 0, 10000)
        }

        function test_security_report_needs_text_and_sends_nothing() {
            const page = createTemporaryObject(securityPage, root)
            waitForRendering(page, 1000)
            verify(!part(page, "reportCreate").enabled)
            page.formState.setFieldValue("content", "x")
            page.formState.setFieldValue("content", "")
            compare(page.formState.errors.content, "Report Details")
            const editor = part(page, "reportField").editor
            editor.forceActiveFocus()
            editor.insert(0, "y".repeat(1001))
            compare(editor.length, 1000, "the 1001st character is refused")
            verify(part(page, "reportCreate").enabled)
            save(page, "security_level.png")
            mouseClick(part(page, "reportCreate"))
            compare(editor.length, 1000)
            compare(OverviewTest.patches().length, 0)
        }

        function test_wizard_leads_through_three_steps() {
            OverviewTest.seed(0, "42")
            const steps = [[wizardIntro, "/tissue-transformation-one-page"], [wizardOne, "/tissue-transformation-two-page"],
                           [wizardTwo, "/tissue-transformation-three-page"]]
            for (let i = 0; i < steps.length; ++i) {
                const page = createTemporaryObject(steps[i][0], root)
                page.community.communityId = "700"
                waitForRendering(page, 1000)
                if (i > 0) compare(part(page, "wizardCommunityIcon").name, "Korvella Demo")
                save(page, "organisation_step_" + i + ".png")
                mouseClick(part(page, "wizardNext"))
                compare(OverviewTest.location(), steps[i][1] + "?community-id=700")
                page.destroy()
            }
            const last = createTemporaryObject(wizardThree, root)
            last.community.communityId = "700"
            waitForRendering(last, 1000)
            compare(part(last, "wizardCommunityIcon").name, "Korvella Demo")
            verify(part(last, "wizardNext").enabled, "offered with every switch off")
            verify(part(last, "guidelinesText").text.indexOf("#Organization") < 0)
            verify(part(last, "guidelinesText").text.indexOf(">Organization Community Guidelines<") > 0)
            save(last, "organisation_step_3.png")
        }
    }
}
